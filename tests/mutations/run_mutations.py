#!/usr/bin/env python3
"""Makes small changes a user would notice, one at a time, in a scratch copy
of the repository, and reports for each whether the test suite caught it.

Usage: tests/mutations/run_mutations.py [SCRATCH]

The scratch copy (default: a fresh temporary folder) gets the files of the
working tree, is built once with the default preset, and then for every change:
the change is made, the build brought up to date, the suite run (without the
window tests), and the file put back. A change that no longer applies (its text
is not found exactly once) stops the run, so the list cannot go stale silently.
Not part of the test command: a full run takes a few minutes.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# (what changed, file, text before, text after)
MUTATIONS = [
    ("one outline point moved by one pixel (view 4)", "geo/outline.cpp",
     "{51.8L, 6.7L}", "{51.8L, 6.72L}"),
    ("one border point moved by about 80 km", "geo/outline.cpp",
     "{51.8L, 6.7L}", "{51.8L, 7.9L}"),
    ("a sea seed moved onto land (view 4)", "geo/views.cpp",
     "{'4', 2.0L, 8.0L, 49.0L, 54.0L, 1, {{{Z, 1, Z, 1}}}}",
     "{'4', 2.0L, 8.0L, 49.0L, 54.0L, 1, {{{Z, 1, Z, 300}}}}"),
    ("one glyph of the 8x8 font changed ('e', one row)", "machine/graphics_text.cpp",
     "      std::uint8_t bits = Font8x8Rows[glyph + static_cast<std::size_t>(row)];\n",
     "      std::uint8_t bits = Font8x8Rows[glyph + static_cast<std::size_t>(row)];\n"
     "      if (glyph == 8 * std::size_t{'e'} && row == 3) bits ^= 0x18;\n"),
    ("the 8x8 font upside down", "machine/graphics_text.cpp",
     "Font8x8Rows[glyph + static_cast<std::size_t>(row)]",
     "Font8x8Rows[glyph + static_cast<std::size_t>(7 - row)]"),
    ("a panel text changed by one character", "screen/panel.cpp",
     '"F1=Redraw"', '"F1=Rexraw"'),
    ("two kind colours swapped (BBS and other)", "screen/layout.cpp",
     "  s.ColBBS = 10;\n  s.ColOther = 11;\n", "  s.ColBBS = 11;\n  s.ColOther = 10;\n"),
    ("the route tie rule reversed (a later equal predecessor wins)", "digidb/route.cpp",
     "        if (d < dist[t]) {", "        if (d <= dist[t]) {"),
    ("the click cell rounded the other way (halves away from zero)", "queries/identify.cpp",
     "return std::rint(10.0L * static_cast<long double>(degrees));",
     "return std::round(10.0L * static_cast<long double>(degrees));"),
    ("ClearStrip one block shorter", "screen/status.cpp",
     "for (int i = 0; i < count; ++i)", "for (int i = 0; i < count - 1; ++i)"),
    ("one row of the cursor mask changed", "mouse/cursor.cpp",
     "0x7800, 0x7C00, 0x7E00", "0x7800, 0x7800, 0x7E00"),
    ("the entry limit 7 -> 8", "queries/searchkey.cpp",
     "constexpr std::int16_t KeyLength = 7;", "constexpr std::int16_t KeyLength = 8;"),
    ("the number field moved by one pixel", "screen/numberfield.cpp",
     "OutTextXY(560, NumberFieldY(), std::to_string(n));",
     "OutTextXY(561, NumberFieldY(), std::to_string(n));"),
    ("the status-line y moved", "screen/layout.cpp",
     "s.StatusY = static_cast<std::int16_t>(s.MapBottom + 10);",
     "s.StatusY = static_cast<std::int16_t>(s.MapBottom + 11);"),
]


def run(args, cwd, log):
    with open(log, "a") as out:
        return subprocess.run(args, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def failed_tests(args, cwd, log):
    """Runs the suite; the names of the tests that failed (empty: all passed)."""
    result = subprocess.run(args, cwd=cwd, capture_output=True, text=True, errors="replace")
    with open(log, "a") as out:
        out.write(result.stdout + result.stderr)
    names = [line.split(" - ", 1)[1].split(" (")[0].strip()
             for line in result.stdout.splitlines() if " - " in line and "(Failed)" in line]
    return names or (["(suite failed)"] if result.returncode != 0 else [])


def copy_tree(scratch):
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=SOURCE,
                           check=True, capture_output=True, text=True).stdout.split("\n")
    for name in filter(None, files):
        source = os.path.join(SOURCE, name)
        if not os.path.isfile(source):
            continue
        target = os.path.join(scratch, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target)


def main():
    scratch = sys.argv[1] if len(sys.argv) > 1 else tempfile.mkdtemp(prefix="kestrel-mutations-")
    os.makedirs(scratch, exist_ok=True)
    copy_tree(scratch)
    log = os.path.join(scratch, "mutations.log")
    print(f"scratch copy {scratch}, log {log}")
    if (run(["cmake", "--preset", "default"], scratch, log) != 0
            or run(["cmake", "--build", "--preset", "default"], scratch, log) != 0):
        sys.exit("the unchanged copy does not build; see the log")
    suite = ["ctest", "--preset", "default", "-LE", "window", "-j8"]
    if run(suite, scratch, log) != 0:
        sys.exit("the unchanged copy fails its suite; see the log")

    rows = []
    for what, name, before, after in MUTATIONS:
        path = os.path.join(scratch, name)
        with open(path) as f:
            original = f.read()
        if original.count(before) != 1:
            sys.exit(f"{name}: the text of '{what}' is not found exactly once")
        with open(path, "w") as f:
            f.write(original.replace(before, after))
        try:
            with open(log, "a") as out:
                out.write(f"\n=== {what}\n")
            caught_by = []
            if run(["cmake", "--build", "--preset", "default"], scratch, log) != 0:
                outcome = "does not build"
            else:
                caught_by = failed_tests(suite, scratch, log)
                outcome = "caught" if caught_by else "not caught"
        finally:
            with open(path, "w") as f:
                f.write(original)
        rows.append((what, name, outcome, caught_by))
        print(f"{outcome:15} {what}", flush=True)
    run(["cmake", "--build", "--preset", "default"], scratch, log)

    print("\n| Change | File | Suite | Failing tests |\n|---|---|---|---|")
    for what, name, outcome, caught_by in rows:
        shown = ", ".join(caught_by[:3]) + (f" and {len(caught_by) - 3} more" if len(caught_by) > 3 else "")
        print(f"| {what} | `{name}` | {outcome} | {shown} |")
    sys.exit(0 if all(row[2] == "caught" for row in rows) else 1)


if __name__ == "__main__":
    main()
