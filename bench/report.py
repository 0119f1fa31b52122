#!/usr/bin/env python3
"""Runs the benchmarks and prints the README's performance table.

Usage: bench/report.py [KESTREL_BENCH] [--runs N] [extra benchmark flags...]
(default build/bench/bench/kestrel_bench; build it with
`cmake --preset bench && cmake --build --preset bench`).
Each row pairs a figure with the baseline measured in the same run; the ratio
is figure time / baseline time, and the goal column gives the ratio or time
the figure is held to. Where bench/peers.py gives another program's time for
the same work, measured in the same run, the peer column shows it and the
figure's ratio to it. With --runs N the benchmarks (and the peers) run N
times; each time is the median over the runs, each ratio the median of the
runs' ratios.
Ends with "goals met: K of M". Exit status 0 when every goal is met, 1 when
one is missed, 2 when none is missed but some could not be measured (no peer
figures). With --benchmark_filter only the rows it runs are shown and counted.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME_MS = 16.0

# (figure, benchmark, baseline benchmark, goal): a goal ("x", r) holds the
# ratio to r or under, ("ms", t) the time to t milliseconds or under,
# ("peer", r) the time to r times the peer's time or under.
ROWS = [
    ("Start-up tables: LoadDigis + BuildLinks", "StartUpTables", "ReadFileTwice", ("x", 5)),
] + [
    (f"DrawMap, view {k}, drawn afresh", f"DrawMapFresh/{k}/manual_time", "FrameMemset", ("x", 8))
    for k in "012345"
] + [
    ("F1 redraw over the shown map", "F1Redraw", "FrameMemset", None),
] + [
    (f"Zoom key {k}: clear and DrawMap", f"ZoomPreset/{k}", "FrameMemset", ("x", 18))
    for k in "012345"
] + [
    ("F2 all markers (1000)", "F2AllDigis", "FrameMemset", ("ms", 0.10)),
    ("F3 all links (2000)", "F3AllLinks", "FrameMemset", ("ms", 0.15)),
    ("FindRoute, longest route (63 hops)", "FindRouteLongest", "BreadthFirstLongest", ("peer", 1.0)),
    ("F6 Autorouting, longest shown route (48 hops)", "F6Autorouting", "BreadthFirstShown", None),
    ("kestrel-route --weak-points, maximum list", "RouteWeakPoints", "RouteBreadthFirstAll", None),
    ("kestrel-route --weak-points, chain of 100", "WeakPointsChain/100", "RouteBreadthFirstAll", None),
    ("kestrel-route --weak-points, chain of 1000", "WeakPointsChain/1000", "RouteBreadthFirstAll", ("ms", 5)),
    ("Map click (reads the file)", "ClickIdentify", "ReadFileOnce", ("x", 4)),
    ("F4 find by call (reads the file)", "F4FindCall", "ReadFileOnce", ("x", 4)),
    ("F5 find by frequency, 500 matches (reads the file)", "F5FindFrequency", "ReadFileOnce", ("x", 3)),
    ("Software cursor, later show", "ShowMouseMove", "CursorBlockCopies", None),
    ("Software cursor, first show (builds images)", "ShowMouseFirst", "CursorBlockCopies", None),
] + [
    (f"kestrel-chart, A3 Europe chart, calls placed, {f.upper()}", f"ChartA3/{f}", f"ChartBlankA3/{f}", ("ms", 500))
    for f in ("pdf", "svg", "png")
] + [
    ("kestrel-chart whole command, first 100 lines of the maximum list, A4 Europe, PDF",
     "ChartCommand/pdf100/real_time", "ChartCommandStart/real_time", ("ms", 40)),
    ("kestrel-chart whole command, maximum list, A3 Europe, PDF",
     "ChartCommand/pdfA3max/real_time", "ChartCommandStart/real_time", ("ms", 60)),
    ("kestrel-chart whole command, first 100 lines of the maximum list, A4 Europe, PNG 150 dpi",
     "ChartCommand/png100/real_time", "ChartCommandStart/real_time", None),
    ("kestrel-chart whole command, maximum list, A3 Europe, PNG 150 dpi",
     "ChartCommand/pngA3max/real_time", "ChartCommandStart/real_time", None),
] + [
    ("Geography file read, 1:10m Europe and 1:50m world (655 kB)", "EarthParse", "EarthBytesSum", ("ms", 5)),
] + [
    ("kestrel-heard, a day of broadcasts of 1000 digipeaters (288 000 frames, 78 MB)", "HeardDay", "CaptureByteSum",
     ("ms", 500)),
]

# (command, benchmark family) run on the first 100, 300 and 1000 lines.
SCALING = [
    ("Start-up tables", "ScaleStartUp"),
    ("F2 all markers", "ScaleF2"),
    ("F3 all links", "ScaleF3"),
    ("Map click", "ScaleClick"),
    ("F4 find by call", "ScaleF4"),
    ("F5 find by frequency", "ScaleF5"),
]
SCALING_LINES = [100, 300, 1000]

BASELINE_TEXT = {
    "ReadFileTwice": "file read twice, 4 KiB buffered",
    "ReadFileOnce": "file read once, 4 KiB buffered",
    "FrameMemset": "one 640x480 memset",
    "BreadthFirstLongest": "plain queue BFS, same pair",
    "BreadthFirstShown": "plain queue BFS, same pair",
    "RouteBreadthFirstAll": "plain queue BFS to every digipeater, maximum list",
    "CursorBlockCopies": "four 16x16 block copies",
    "ChartBlankA3/pdf": "blank A3 page, PDF",
    "ChartBlankA3/svg": "blank A3 page, SVG",
    "ChartBlankA3/png": "blank A3 page, PNG 150 dpi",
    "ChartCommandStart/real_time": "kestrel-chart --version, start to exit",
    "EarthBytesSum": "every byte of the file summed",
    "CaptureByteSum": "every byte of the capture summed",
    "EarthBytesSum": "every byte of the file summed",
}

UNIT_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
REPETITIONS = 5


def fmt(ms):
    if ms >= 1.0:
        return f"{ms:.2f} ms"
    if ms >= 1e-3:
        return f"{ms * 1e3:.1f} µs"
    return f"{ms * 1e6:.0f} ns"


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def run_benchmarks(binary, flags):
    """One run: the median time of each benchmark in ms, and the run's context."""
    run = subprocess.run(
        [binary, "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_report_aggregates_only=true"] + flags,
        check=True, capture_output=True, text=True)
    data = json.loads(run.stdout)
    times = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{b['name']}: {b.get('error_message')}")
        if b.get("aggregate_name", "median") != "median":
            continue
        name = b.get("run_name", b["name"])
        times[name] = b["real_time"] * UNIT_TO_MS[b["time_unit"]]
    return times, data["context"]


def run_peers(script, make_max):
    """The peers' figures as {benchmark: {"peer": text, "ms": time}}, and why
    there are none when the result is empty."""
    if not os.path.exists(script):
        return {}, f"{os.path.relpath(script)} is missing"
    run = subprocess.run([sys.executable, script, "--make-max", make_max], capture_output=True, text=True)
    said = run.stderr.strip().splitlines()
    why = said[-1] if said else ""
    if run.returncode != 0:
        return {}, f"{os.path.basename(script)} failed (exit status {run.returncode}){': ' + why if why else ''}"
    try:
        peers = json.loads(run.stdout)
    except ValueError:
        peers = None
    if not isinstance(peers, dict) or not all(
            isinstance(e, dict) and isinstance(e.get("peer"), str) and isinstance(e.get("ms"), (int, float))
            for e in peers.values()):
        return {}, f"{os.path.basename(script)} printed no JSON object of benchmark → {{peer, ms}}"
    if not peers:
        return {}, why or f"{os.path.basename(script)} printed no figures"
    return peers, ""


def parse_args(args):
    binary = os.path.join(HERE, "..", "build", "bench", "bench", "kestrel_bench")
    if args and not args[0].startswith("-"):
        binary = args.pop(0)
    runs, flags = 1, []
    while args:
        arg = args.pop(0)
        if arg == "--runs" and args:
            runs = int(args.pop(0))
        elif arg.startswith("--runs="):
            runs = int(arg.split("=", 1)[1])
        else:
            flags.append(arg)
    if runs < 1:
        sys.exit("--runs takes a count of 1 or more")
    return binary, runs, flags


# Whether the figure meets its goal: True, False, or None when it cannot be
# measured (a peer goal without the peer's figure); and the goal's text.
def judge(goal, t, ratio, peer_ratio):
    kind, bound = goal
    if kind == "x":
        met, text = ratio <= bound, f"≤ {bound}×"
    elif kind == "ms":
        met, text = t <= bound, f"≤ {fmt(bound)}"
    else:
        met, text = (None if peer_ratio is None else peer_ratio <= bound), f"≤ {bound}× peer"
    mark = {True: " ✓", False: " ✗", None: " (not measured)"}[met]
    return met, text + mark


def main():
    binary, runs, flags = parse_args(sys.argv[1:])
    for _, name, base, goal in ROWS:
        if base not in BASELINE_TEXT or (goal is not None and goal[0] not in ("x", "ms", "peer")):
            sys.exit(f"the row of {name} names a baseline without a text or a goal of no known kind")
    filtered = any(f.startswith("--benchmark_filter") for f in flags)
    make_max = os.path.join(os.path.dirname(os.path.abspath(binary)), "kestrel_make_max_network")
    peer_script = os.path.join(HERE, "peers.py")
    results, peer_runs, skipped = [], [], []
    for _ in range(runs):
        times, ctx = run_benchmarks(binary, flags)
        results.append(times)
        peers, why = run_peers(peer_script, make_max)
        peer_runs.append(peers)
        if not peers:
            skipped.append(why)

    rows = []
    for row in ROWS:
        name, base = row[1], row[2]
        if any(name not in times or base not in times for times in results):
            if filtered:
                continue
            sys.exit(f"{name} or {base} was not run: a row of the table names a benchmark that does not exist")
        rows.append(row)

    print("| Figure | Time | Baseline | Baseline time | Ratio | Goal | Peer | Under 16 ms | Reproduce |")
    print("|---|---:|---|---:|---:|---|---|---|---|")
    met_count, missed, unmeasured = 0, [], []
    for label, name, base, goal in rows:
        t = median(times[name] for times in results)
        b = median(times[base] for times in results)
        ratio = median(times[name] / times[base] for times in results)
        with_peer = [(times, peers) for times, peers in zip(results, peer_runs) if name in peers]
        peer_text, peer_ratio = "—", None
        if with_peer:
            peer_ms = median(peers[name]["ms"] for _, peers in with_peer)
            peer_ratio = median(times[name] / peers[name]["ms"] for times, peers in with_peer)
            peer_text = f"{with_peer[0][1][name]['peer']}: {fmt(peer_ms)}, {peer_ratio:.2f}×"
        goal_text = "—"
        if goal is not None:
            met, goal_text = judge(goal, t, ratio, peer_ratio)
            if met:
                met_count += 1
            else:
                (missed if met is False else unmeasured).append(name)
        under = "yes" if t < FRAME_MS else "NO"
        command = f"`kestrel_bench --benchmark_filter='^({name}\\|{base})$'`"
        print(f"| {label} | {fmt(t)} | {BASELINE_TEXT[base]} | {fmt(b)} | {ratio:.1f}× "
              f"| {goal_text} | {peer_text} | {under} | {command} |")
    print()
    over = f"the medians of {runs} runs of " if runs > 1 else ""
    print(f"Times are {over}medians of {REPETITIONS} repetitions on {ctx.get('num_cpus')} × "
          f"{ctx.get('mhz_per_cpu')} MHz, {ctx.get('library_build_type', '')} benchmark library.")
    if skipped:
        in_runs = f" in {len(skipped)} of {runs} runs" if runs > 1 else ""
        print(f"Peer figures skipped{in_runs}: {skipped[-1]}.")
    print()

    scaling = [(label, family) for label, family in SCALING
               if all(f"{family}/{n}" in results[0] for n in SCALING_LINES)]
    if scaling:
        header = " | ".join(f"{n} lines" for n in SCALING_LINES)
        print(f"| Command | {header} | 1000 ÷ 100 lines |")
        print("|---|" + "---:|" * (len(SCALING_LINES) + 1))
        for label, family in scaling:
            cells = [median(times[f"{family}/{n}"] for times in results) for n in SCALING_LINES]
            growth = cells[-1] / cells[0]
            print(f"| {label} | " + " | ".join(fmt(c) for c in cells) + f" | {growth:.1f}× |")
        print()

    total = met_count + len(missed) + len(unmeasured)
    summary = f"goals met: {met_count} of {total}"
    if missed:
        summary += "; missed: " + ", ".join(missed)
    if unmeasured:
        summary += "; not measured: " + ", ".join(unmeasured)
    print(summary)
    sys.exit(1 if missed else 2 if unmeasured else 0)


if __name__ == "__main__":
    main()
