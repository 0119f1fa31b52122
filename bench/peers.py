#!/usr/bin/env python3
"""igraph's in-process times on the lists our route benchmarks use.

Usage: bench/peers.py --make-max PATH_TO_kestrel_make_max_network

Prints one JSON object mapping our benchmark's name to the peer and its time:
{"FindRouteLongest": {"peer": "igraph 0.10 get_shortest_paths", "ms": 0.018}, ...}
Each graph is built once; only the query is timed, as the median of many
batches. The link table is read as the program reads it: a line's links are
the entries between its first "(" and first ")", matched by their first six
characters, upper-cased, against every call's (calls shorter than six match
nothing), at most 2000 links. When igraph cannot be imported the object is
empty, a line on stderr says so, and the exit status is still 0.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

MAX_LINKS = 2000
NAME_WIDTH = 6
CHAIN_LENGTH = 1000


def up(text):
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in text)


def read_links(path):
    """Digipeater count and directed links (0-based) of a list file."""
    with open(path, encoding="latin-1", newline="") as f:
        lines = [line.rstrip("\r\n") for line in f.read().split("\n")]
    if lines and lines[-1] == "":
        lines.pop()
    numbers = {}
    for n, line in enumerate(lines):
        call = line[:7]
        if len(call) >= NAME_WIDTH:
            numbers.setdefault(up(call[:NAME_WIDTH]), []).append(n)
    links = []
    for n, line in enumerate(lines):
        start, end = line.find("("), line.find(")")
        if start < 0 or end < start:
            continue
        entries = line[start + 1:end].split(",")
        if entries and entries[-1] == "":
            entries.pop()
        for entry in entries:
            for m in numbers.get(up(entry[:NAME_WIDTH]).ljust(NAME_WIDTH), []):
                if len(links) < MAX_LINKS:
                    links.append((n, m))
    return len(lines), links


def median_ms(call, batch_seconds=0.002, batches=101):
    """Median time of one call in milliseconds over `batches` timed batches."""
    count = 1
    while True:
        start = time.perf_counter()
        for _ in range(count):
            call()
        if time.perf_counter() - start >= batch_seconds:
            break
        count *= 2
    samples = []
    for _ in range(batches):
        start = time.perf_counter()
        for _ in range(count):
            call()
        samples.append((time.perf_counter() - start) / count * 1e3)
    return statistics.median(samples)


def measure(igraph, make_max):
    version = ".".join(igraph.__version__.split(".")[:2])
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([make_max, folder], check=True, stdout=subprocess.DEVNULL)
        count, links = read_links(os.path.join(folder, "digimap.dat"))
    directed = igraph.Graph(n=count, edges=links, directed=True)
    # The first pair, by source and then destination, with the most hops.
    hops = directed.distances(mode="out")
    longest, source, target = -1, 0, 0
    for s, row in enumerate(hops):
        for t, h in enumerate(row):
            if h != float("inf") and h > longest:
                longest, source, target = h, s, t
    route = directed.get_shortest_paths(source, to=target, mode="out", output="vpath")[0]
    if len(route) - 1 != longest:
        raise SystemExit(f"peers.py: igraph's route has {len(route) - 1} hops, not {longest}")
    undirected = igraph.Graph(n=count, edges=links, directed=False)
    chain = igraph.Graph(n=CHAIN_LENGTH, edges=[(n, n + 1) for n in range(CHAIN_LENGTH - 1)])
    if len(chain.articulation_points()) != CHAIN_LENGTH - 2:
        raise SystemExit("peers.py: the chain's cut points are not its inner digipeaters")
    cut = f"igraph {version} articulation_points"
    return {
        "FindRouteLongest": {
            "peer": f"igraph {version} get_shortest_paths",
            "ms": median_ms(lambda: directed.get_shortest_paths(source, to=target, mode="out", output="vpath")),
        },
        "RouteWeakPoints": {"peer": cut, "ms": median_ms(undirected.articulation_points)},
        "WeakPointsChain/1000": {"peer": cut, "ms": median_ms(chain.articulation_points)},
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--make-max", required=True, help="the kestrel_make_max_network program")
    args = parser.parse_args()
    try:
        import igraph
    except ImportError:
        print("peers.py: igraph is not installed (python3-igraph); no peer figures", file=sys.stderr)
        print("{}")
        return
    print(json.dumps(measure(igraph, os.path.abspath(args.make_max))))


if __name__ == "__main__":
    main()
