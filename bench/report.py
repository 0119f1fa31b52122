#!/usr/bin/env python3
"""Runs the benchmarks and prints the README's performance table.

Usage: bench/report.py [KESTREL_BENCH] [extra benchmark flags...]
(default build/bench/bench/kestrel_bench; build it with
`cmake --preset bench && cmake --build --preset bench`).
Each row pairs a figure with the baseline measured in the same run; the ratio
is figure time / baseline time, and the goal column gives the ratio or time
the figure is held to.
"""
import json
import os
import subprocess
import sys

FRAME_MS = 16.0

# (figure, benchmark, baseline benchmark, goal): a goal ("x", r) holds the
# ratio to r or under, ("ms", t) the time to t milliseconds or under.
ROWS = [
    ("Start-up tables: LoadDigis + BuildLinks", "StartUpTables", "ReadFileTwice", ("x", 5)),
] + [
    (f"DrawMap, view {k}, drawn afresh", f"DrawMapFresh/{k}", "FrameMemset", ("x", 8))
    for k in "012345"
] + [
    ("F1 redraw over the shown map", "F1Redraw", "FrameMemset", None),
] + [
    (f"Zoom key {k}: clear and DrawMap", f"ZoomPreset/{k}", "FrameMemset", ("x", 18))
    for k in "012345"
] + [
    ("F2 all markers (1000)", "F2AllDigis", "FrameMemset", ("ms", 0.10)),
    ("F3 all links (2000)", "F3AllLinks", "FrameMemset", ("ms", 0.15)),
    ("FindRoute, longest route (63 hops)", "FindRouteLongest", "BreadthFirstLongest", None),
    ("F6 Autorouting, longest shown route (48 hops)", "F6Autorouting", "BreadthFirstShown", None),
    ("Map click (reads the file)", "ClickIdentify", "ReadFileOnce", ("x", 4)),
    ("F4 find by call (reads the file)", "F4FindCall", "ReadFileOnce", ("x", 4)),
    ("F5 find by frequency, 500 matches (reads the file)", "F5FindFrequency", "ReadFileOnce", ("x", 4)),
    ("Software cursor, later show", "ShowMouseMove", "CursorBlockCopies", None),
    ("Software cursor, first show (builds images)", "ShowMouseFirst", "CursorBlockCopies", None),
] + [
    (f"kestrel-chart, A3 Europe chart, calls placed, {f.upper()}", f"ChartA3/{f}", f"ChartBlankA3/{f}", ("ms", 500))
    for f in ("pdf", "svg", "png")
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
    "CursorBlockCopies": "four 16x16 block copies",
    "ChartBlankA3/pdf": "blank A3 page, PDF",
    "ChartBlankA3/svg": "blank A3 page, SVG",
    "ChartBlankA3/png": "blank A3 page, PNG 150 dpi",
    "CaptureByteSum": "every byte of the capture summed",
}

UNIT_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def fmt(ms):
    if ms >= 1.0:
        return f"{ms:.2f} ms"
    if ms >= 1e-3:
        return f"{ms * 1e3:.1f} µs"
    return f"{ms * 1e6:.0f} ns"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    binary = os.path.join(here, "..", "build", "bench", "bench", "kestrel_bench")
    if args and not args[0].startswith("-"):
        binary = args.pop(0)
    repetitions = 5
    run = subprocess.run(
        [binary, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
         "--benchmark_report_aggregates_only=true"] + args,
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

    print("| Figure | Time | Baseline | Baseline time | Ratio | Goal | Under 16 ms | Reproduce |")
    print("|---|---:|---|---:|---:|---|---|---|")
    for label, name, base, goal in ROWS:
        t, b = times[name], times[base]
        ratio = t / b
        if goal is None:
            goal_text = "—"
        elif goal[0] == "x":
            goal_text = f"≤ {goal[1]}×" + (" ✓" if ratio <= goal[1] else " ✗")
        else:
            goal_text = f"≤ {fmt(goal[1])}" + (" ✓" if t <= goal[1] else " ✗")
        under = "yes" if t < FRAME_MS else "NO"
        command = f"`kestrel_bench --benchmark_filter='^({name}\\|{base})$'`"
        print(f"| {label} | {fmt(t)} | {BASELINE_TEXT[base]} | {fmt(b)} | {ratio:.1f}× "
              f"| {goal_text} | {under} | {command} |")
    print()
    ctx = data["context"]
    print(f"Medians of {repetitions} repetitions on {ctx.get('num_cpus')} × {ctx.get('mhz_per_cpu')} MHz, "
          f"{ctx.get('library_build_type', '')} benchmark library.")
    print()
    header = " | ".join(f"{n} lines" for n in SCALING_LINES)
    print(f"| Command | {header} | 1000 ÷ 100 lines |")
    print("|---|" + "---:|" * (len(SCALING_LINES) + 1))
    for label, family in SCALING:
        cells = [times[f"{family}/{n}"] for n in SCALING_LINES]
        growth = cells[-1] / cells[0]
        print(f"| {label} | " + " | ".join(fmt(c) for c in cells) + f" | {growth:.1f}× |")


if __name__ == "__main__":
    main()
