#!/usr/bin/env python3
"""Writes sample/nodes.pcap (or the file named as its argument): an evening's NET/ROM routing broadcasts of the
sample network, as a receiver would capture them (pcap, link type 3, AX.25).

Every digipeater of sample/digimap.dat broadcasts its neighbours (each
digipeater its line lists, or whose line lists it) and a few digipeaters two
hops off, at 16:00 and 17:00 UTC on 2026-12-24, eleven entries a frame. What
differs from the list, for kestrel-heard to find: three digipeaters are
switched off (never heard), four links are switched off, four new links are
heard between digipeaters of the list, and one node the list does not hold
(DB0XMS, mnemonic XMAS) is heard. Every fifth digipeater sends with SSID 7,
as many nodes do, which the list's calls without SSID stand for. Two beacons
to ID, which are no routing broadcasts, stand between the broadcasts.

The output is the same on every run: nothing is random.
"""

import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent
START = 1798128000  # 2026-12-24T16:00:00Z
SWITCHED_OFF = {"DB0WES", "OE5XBR", "F6KBO"}
LINKS_OFF = 4
NEW_LINKS = 4
NEW_NODE = ("DB0XMS", "XMAS")


def read_list():
    digis = []
    for raw in (HERE / "sample" / "digimap.dat").read_bytes().split(b"\r\n"):
        line = raw.decode("cp437")
        if not line.strip():
            continue
        call = line[:7].strip()
        links = []
        if "(" in line and ")" in line:
            links = [c.strip() for c in line[line.index("(") + 1 : line.index(")")].split(",") if c.strip()]
        description = line[line.index("),") + 2 :] if ")," in line else ""
        town = "".join(c for c in description.split(",")[0].upper() if c.isascii() and c.isalnum())
        digis.append((call, links, (town or call)[:6]))
    return digis


def address(call, last):
    base, _, ssid = call.partition("-")
    field = bytes(ord(c) << 1 for c in base.ljust(6)[:6])
    return field + bytes([0x60 | (int(ssid or 0) << 1) | (1 if last else 0)])


def entry_call(call):
    return address(call, False)


def broadcast(sender, mnemonic, entries):
    info = b"\xff" + mnemonic.ljust(6).encode("ascii")
    for dest, dest_mnemonic, neighbour, quality in entries:
        info += entry_call(dest) + dest_mnemonic.ljust(6).encode("ascii") + entry_call(neighbour) + bytes([quality])
    return address("NODES", False) + address(sender, True) + b"\x03\xcf" + info


def beacon(sender, text):
    return address("ID", False) + address(sender, True) + b"\x03\xf0" + text.encode("ascii")


def main():
    digis = read_list()
    calls = [d[0] for d in digis]
    known = set(calls)
    mnemonic = {d[0]: d[2] for d in digis}
    pairs = set()
    for call, links, _ in digis:
        for other in links:
            if other in known and other != call:
                pairs.add(tuple(sorted((call, other))))
    pairs = sorted(pairs)
    off = {pairs[i] for i in range(100, 100 + 150 * LINKS_OFF, 150)}
    new = []
    for i in range(40, len(calls) - 1, 23):
        pair = tuple(sorted((calls[i], calls[i + 1])))
        if pair not in pairs and not SWITCHED_OFF & set(pair) and len(new) < NEW_LINKS:
            new.append(pair)
    heard_pairs = [p for p in pairs if p not in off and not SWITCHED_OFF & set(p)] + new
    host = calls[len(calls) // 2]
    heard_pairs.append(tuple(sorted((host, NEW_NODE[0]))))
    mnemonic[NEW_NODE[0]] = NEW_NODE[1]

    neighbours = {}
    for a, b in heard_pairs:
        neighbours.setdefault(a, []).append(b)
        neighbours.setdefault(b, []).append(a)
    on_air = {c: (f"{c}-7" if i % 5 == 0 else c) for i, c in enumerate(calls)}
    on_air[NEW_NODE[0]] = NEW_NODE[0]

    frames = []
    senders = [c for c in calls if c not in SWITCHED_OFF] + [NEW_NODE[0]]
    for round_ in range(2):
        for i, sender in enumerate(senders):
            time = START + round_ * 3600 + i * 6
            entries = []
            for n, neighbour in enumerate(sorted(neighbours.get(sender, []))):
                quality = 200 - 8 * n - 3 * round_
                entries.append((on_air[neighbour], mnemonic[neighbour], on_air[neighbour], quality))
            for neighbour in sorted(neighbours.get(sender, []))[:2]:
                for far in sorted(neighbours.get(neighbour, [])):
                    if far != sender and far not in neighbours[sender]:
                        entries.append((on_air[far], mnemonic[far], on_air[neighbour], 120))
                        break
            for start in range(0, len(entries), 11):
                frames.append((time, broadcast(on_air[sender], mnemonic[sender], entries[start : start + 11])))
        frames.append((START + round_ * 3600 + 1800, beacon(on_air[host], "Digipeater " + host)))

    out = struct.pack("<IHHiIII", 0xA1B2C3D4, 2, 4, 0, 0, 65535, 3)
    for time, frame in frames:
        out += struct.pack("<IIII", time, 0, len(frame), len(frame)) + frame
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "sample" / "nodes.pcap"
    target.write_bytes(out)


if __name__ == "__main__":
    main()
