#!/usr/bin/env python3
"""Plants small faults, one at a time, in a scratch copy of the repository,
and reports for each whether the test suite caught it and whether the test
named for it was among those that failed.

Usage: scripts/plant_faults.py [--set screen|tool|module] [--only TEXT] [--check] [SCRATCH]

The scratch copy (default: a fresh temporary folder) gets the files of the
working tree, is built once with the default preset and must pass its suite
(so every named test passes without its fault). Then for every fault: the
fault is planted, the build brought up to date, the suite run (without the
window tests), and the file put back. A fault whose text is not found exactly
once stops the run, so the table cannot go stale silently. --set runs one of
the three tables below, --only the faults whose description holds TEXT; --check only looks that every fault's
text is found once in the working tree and builds nothing.

Not part of the test command: a full run takes a few minutes. The exit status
is 0 when every fault was caught by its named test (or, for a fault without
one, by any test).
"""
import argparse
import fnmatch
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (fault, file, text before, text after, test that must fail; None: any)
SCREEN_FAULTS = [
    ("one outline point moved by one pixel (view 4)", "geo/outline.cpp",
     "{51.8L, 6.7L}", "{51.8L, 6.72L}", None),
    ("one border point moved by about 80 km", "geo/outline.cpp",
     "{51.8L, 6.7L}", "{51.8L, 7.9L}", None),
    ("a sea seed moved onto land (view 4)", "geo/views.cpp",
     "{'4', 2.0L, 8.0L, 49.0L, 54.0L, 1, {{{Z, 1, Z, 1}}}}",
     "{'4', 2.0L, 8.0L, 49.0L, 54.0L, 1, {{{Z, 1, Z, 300}}}}", None),
    ("one glyph of the 8x8 font changed ('e', one row)", "machine/graphics_text.cpp",
     "      std::uint8_t bits = Font8x8Rows[glyph + static_cast<std::size_t>(row)];\n",
     "      std::uint8_t bits = Font8x8Rows[glyph + static_cast<std::size_t>(row)];\n"
     "      if (glyph == 8 * std::size_t{'e'} && row == 3) bits ^= 0x18;\n", None),
    ("the 8x8 font upside down", "machine/graphics_text.cpp",
     "Font8x8Rows[glyph + static_cast<std::size_t>(row)]",
     "Font8x8Rows[glyph + static_cast<std::size_t>(7 - row)]", None),
    ("a panel text changed by one character", "screen/panel.cpp",
     '"F1=Redraw"', '"F1=Rexraw"', None),
    ("two kind colours swapped (BBS and other)", "screen/layout.cpp",
     "  s.ColBBS = 10;\n  s.ColOther = 11;\n", "  s.ColBBS = 11;\n  s.ColOther = 10;\n", None),
    ("the route tie rule reversed (a level settled first reached first)", "digidb/route.cpp",
     "    for (int i = level_end; i-- > level_begin;) {",
     "    for (int i = level_begin; i < level_end; ++i) {", None),
    ("the click cell rounded the other way (halves away from zero)", "queries/identify.cpp",
     "return std::rint(10.0L * static_cast<long double>(degrees));",
     "return std::round(10.0L * static_cast<long double>(degrees));", None),
    ("ClearStrip one block shorter", "screen/status.cpp",
     "for (int i = 0; i < count; ++i)", "for (int i = 0; i < count - 1; ++i)", None),
    ("one row of the cursor mask changed", "mouse/cursor.cpp",
     "0x7800, 0x7C00, 0x7E00", "0x7800, 0x7800, 0x7E00", None),
    ("the entry limit 7 -> 8", "digidb/calllength.h",
     "inline constexpr std::size_t CallLength = 7;", "inline constexpr std::size_t CallLength = 8;",
     None),
    ("the number field moved by one pixel", "screen/numberfield.cpp",
     "OutTextXY(560, NumberFieldY(), std::to_string(n));",
     "OutTextXY(561, NumberFieldY(), std::to_string(n));", None),
    ("the status-line y moved", "screen/layout.cpp",
     "s.StatusY = static_cast<std::int16_t>(s.MapBottom + 10);",
     "s.StatusY = static_cast<std::int16_t>(s.MapBottom + 11);", None),
]

# Faults of the route planning, chart, tools and extras that once passed every
# test or were caught only by a whole picture or the README's examples.
TOOL_FAULTS = [
    ("out-of-service count skips the last digipeater", "digidb/outofservice.cpp",
     "n <= net.DigiCount; ++n) {\n    if (IsDigiOutOfService",
     "n < net.DigiCount; ++n) {\n    if (IsDigiOutOfService",
     "OutOfServiceTest.TheLastDigipeaterOfTheListIsCounted"),
    ("a band's upper edge outside the band", "digidb/bands.cpp",
     "mhz <= Bands[k].HighMhz", "mhz < Bands[k].HighMhz",
     "BandsTest.EveryBandHoldsBothEdgesAndNothingJustBeyond"),
    ("a link faint only when both ends are off the band", "chart/scene.cpp",
     "pair.Faint = !(scene.Selected[pair.A] && scene.Selected[pair.B]);",
     "pair.Faint = !scene.Selected[pair.A] && !scene.Selected[pair.B];",
     "ChartLegendTest.TheLineCountsAddUpToTheLinksDrawn"),
    ("the legend's both-sides count includes faint links", "chart/panel.cpp",
     "contents.LinksDrawn - contents.OneSidedLinks - contents.FaintLinks -",
     "contents.LinksDrawn - contents.OneSidedLinks -",
     "ChartLegendTest.TheLineCountsAddUpToTheLinksDrawn"),
    ("KML colours written rrggbb", "tools/export/kml.cpp",
     '"ff%02x%02x%02x", b, g, r', '"ff%02x%02x%02x", r, g, b',
     "ExportKmlTest.AStylePerClassInTheChartsColoursWithAnIconOfItsOwn"),
    ("the header alias lng dropped", "tools/import/sheet.cpp",
     '{"lng", Column::Longitude},', "",
     "ImportTest.EveryHeaderSpellingReadsItsColumn"),
    ("the locator not upper-cased before the agreement check", "tools/import/sheet.cpp",
     "    for (char& c : given) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));\n",
     "", "ImportTest.ALocatorMustNameThePositionsSubSquareInAnyCase"),
    ("locator and position agree to four characters only", "tools/import/sheet.cpp",
     "(IsValidLocator(locator) && given != of_position)",
     "(IsValidLocator(locator) && given.substr(0, 4) != of_position.substr(0, 4))",
     "ImportTest.ALocatorMustNameThePositionsSubSquareInAnyCase"),
    ("F7 changes only the first line carrying the call", "queries/service.cpp",
     "for (std::int16_t n : numbers) SetOutOfService(n, take_out);",
     "SetOutOfService(numbers.front(), take_out);",
     "OutOfServiceTest.ACallListedTwiceGoesOutAndBackOnBothLines"),
    ("F9's file name in UTC", "queries/printchart.cpp",
     "localtime_r(&when, &local);", "gmtime_r(&when, &local);",
     "PrintChartName.TheNameIsTheLocalTimeOfTheTimeZone"),
    ("the drawing colour not restored after F8", "queries/routelist.cpp",
     "  SetColor(colour);\n}", "  static_cast<void>(colour);\n}",
     "RouteListTest.TheDrawingColourIsTheCallersAgainAfterwards"),
    ("the marker shapes of BBS and Other swapped", "chart/markers.cpp",
     "    case KindClass::BBS:\n      cairo_move_to(cr, x, y - r);\n      cairo_line_to(cr, x + r * 0.95, y + r * 0.7);\n"
     "      cairo_line_to(cr, x - r * 0.95, y + r * 0.7);\n      cairo_close_path(cr);\n      break;\n"
     "    case KindClass::Other:\n",
     "    case KindClass::Other:\n      cairo_move_to(cr, x, y - r);\n      cairo_line_to(cr, x + r * 0.95, y + r * 0.7);\n"
     "      cairo_line_to(cr, x - r * 0.95, y + r * 0.7);\n      cairo_close_path(cr);\n      break;\n"
     "    case KindClass::BBS:\n",
     "ChartFormatsTest.SvgMarkerOutlinesHaveTheirKindsShape"),
    ("the scale bar measured with the longitude scale", "chart/panel.cpp",
     "/ scene.Projection.PointsPerDegreeLat;", "/ scene.Projection.PointsPerDegreeLon;",
     "ChartLegendTest.TheScaleBarIsAsLongAsItsKmOnTheChart"),
    ("the route table shows the km of the hop before", "chart/panel.cpp",
     "Fixed(measured.Hops[k].Km, 1)", "Fixed(measured.Hops[k - 1].Km, 1)",
     "ChartLegendTest.TheRouteTableListsEachHopsOwnKm"),
    ("the initial bearing with cos phi1 for cos phi2", "geo/greatcircle.cpp",
     "const double y = std::sin(dlambda) * std::cos(phi2);",
     "const double y = std::sin(dlambda) * std::cos(phi1);",
     "GreatCircleTest.BearingsOffTheEquatorWorkedOutByHand"),
    ("--around takes the cosine of degrees as radians", "tools/chart/tool.cpp",
     "std::cos(lat * std::numbers::pi / 180)", "std::cos(lat)",
     "ChartToolTest.AroundTakesTheRadiusInKmEachWayAt52North"),
    ("the route's GeoJSON written [lat, lon]", "tools/route/report_json.cpp",
     'JsonNumber(static_cast<double>(net.Digis[n].Lon), 6) + "," +\n'
     '         JsonNumber(static_cast<double>(net.Digis[n].Lat), 6)',
     'JsonNumber(static_cast<double>(net.Digis[n].Lat), 6) + "," +\n'
     '         JsonNumber(static_cast<double>(net.Digis[n].Lon), 6)',
     "RouteToolTest.GeoJsonCoordinatesAreLongitudeThenLatitude"),
    ("labels placed without their padding", "chart/network.cpp",
     "const double padding = 0.5 * scene.Scale;", "const double padding = 0.0;",
     "ChartLabelsTest.PlacedLabelsKeepAMarginFromEachOtherAndFromMarkers"),
]

# Faults a reader would fear in the network value, the call look-up, the list
# choice and the command line.
MODULE_FAULTS = [
    # digidb/network, digidb/programnetwork: the tables' names and the one instance
    ("LinkTo names ProgramNetwork's LinkFrom", "digidb/links.cpp",
     "LinkTo = ProgramNetwork.LinkTo;", "LinkTo = ProgramNetwork.LinkFrom;",
     "ProgramNetworkTest.TheTablesNamesAreTheProgramsNetworkFilledFromDigiFileName"),
    ("LinkCost names ProgramNetwork's LinkTo", "digidb/links.cpp",
     "LinkCost = ProgramNetwork.LinkCost;", "LinkCost = ProgramNetwork.LinkTo;",
     "ProgramNetworkTest.TheTablesNamesAreTheProgramsNetworkFilledFromDigiFileName"),
    ("the program's LoadDigis fills a network of its own", "digidb/digis.cpp",
     "void LoadDigis() {\n  LoadDigis(ProgramNetwork, DigiFileName);",
     "void LoadDigis() {\n  static Network own;\n  LoadDigis(own, DigiFileName);",
     "ProgramNetworkTest.TheTablesNamesAreTheProgramsNetworkFilledFromDigiFileName"),
    ("the program's BuildLinks reads digimap.dat, not DigiFileName", "digidb/links.cpp",
     "BuildLinks(ProgramNetwork, DigiFileName);", "BuildLinks(ProgramNetwork, DefaultDigiFileName);",
     "ProgramNetworkTest.TheTablesNamesAreTheProgramsNetworkFilledFromDigiFileName"),
    # tools/common/calls: one call look-up for route and chart
    ("the out-of-service set one entry short (last digipeater not avoided)",
     "tools/common/calls.cpp",
     "request.Out.Digis.assign(net.DigiCount + 1, false);",
     "request.Out.Digis.assign(net.DigiCount, false);\n"
     "  request.Out.Digis.reserve(net.DigiCount + 1);",
     "CallLookUp.AvoidingTheLastDigipeaterOfTheListTakesItOut"),
    ("an --avoid call given twice listed twice", "tools/common/calls.cpp",
     "    if (std::find(request.Avoided.begin(), request.Avoided.end(), found.Digi) ==\n"
     "        request.Avoided.end())\n", "",
     "CallLookUp.EachAvoidedDigipeaterOnceInTheOrderFirstGiven"),
    ("the ends in swapped order", "tools/common/calls.cpp",
     "    request.Ends.push_back(found.Digi);",
     "    request.Ends.insert(request.Ends.begin(), found.Digi);",
     "CallLookUp.EndsInTheOrderGiven"),
    ("two ends naming one digipeater not refused", "tools/common/calls.cpp",
     "request.Ends.size() == 2 && request.Ends[0] == request.Ends[1]",
     "request.Ends.size() == 3 && request.Ends[0] == request.Ends[1]",
     "CallLookUp.MistakesAreNamedWithTheirOption"),
    ("an end among --avoid not refused", "tools/common/calls.cpp",
     "std::find(request.Ends.begin(), request.Ends.end(), found.Digi) != request.Ends.end()",
     "false",
     "CallLookUp.MistakesAreNamedWithTheirOption"),
    ("an unknown end led by an empty option", "tools/common/calls.cpp",
     'ends_option.empty() ? found.Error : ends_option + ": " + found.Error',
     'ends_option + ": " + found.Error',
     "CallLookUp.MistakesAreNamedWithTheirOption"),
    ("a call listed twice: the first line taken", "digidb/typedcall.cpp",
     "if (net.Digis[n].Call == upper) found = n;",
     "if (net.Digis[n].Call == upper && found == 0) found = n;",
     "CallLookUp.EndsInTheOrderGiven"),
    # tools/common/toollist, digidb/listplaces: the list a tool reads without a name
    ("the current folder's list wins over the one named", "tools/common/toollist.cpp",
     '  if (named) return {*named, ""};\n  if (SomethingStandsAt(DefaultDigiFileName)) return {DefaultDigiFileName, ""};',
     '  if (SomethingStandsAt(DefaultDigiFileName)) return {DefaultDigiFileName, ""};\n  if (named) return {*named, ""};',
     "ToolListChoice.TheNamedListAlwaysAndTheCurrentFoldersWithoutANote"),
    ("the note without its line end", "tools/common/toollist.cpp",
     'WithControlsEscaped(found.Path) + "\\n"};', 'WithControlsEscaped(found.Path)};',
     "ToolListChoice.TheUsersListIsNamedInOneLine"),
    ("the note's path with its control bytes", "tools/common/toollist.cpp",
     'WithControlsEscaped(found.Path) + "\\n"};', 'found.Path + "\\n"};',
     "ToolListChoice.ControlBytesOfThePathAreEscapedInTheNote"),
    ("the note on the current folder's list too", "tools/common/toollist.cpp",
     'return {DefaultDigiFileName, ""};',
     'return {DefaultDigiFileName, tool + ": reading digimap.dat\\n"};',
     "ToolListChoice.TheNamedListAlwaysAndTheCurrentFoldersWithoutANote"),
    ("a relative XDG_DATA_HOME taken", "digidb/listplaces.cpp",
     "return path != nullptr && path[0] == '/';", "return path != nullptr && path[0] != '\\0';",
     "DesktopList.TheUsersListWhenSomethingStandsThereElseTheSample"),
    ("HOME preferred to XDG_DATA_HOME", "digidb/listplaces.cpp",
     "  if (IsAbsolute(xdg_data_home)) {\n    data_home = xdg_data_home;\n"
     "  } else if (IsAbsolute(home)) {\n    data_home = std::string(home) + \"/.local/share\";\n",
     "  if (IsAbsolute(home)) {\n    data_home = std::string(home) + \"/.local/share\";\n"
     "  } else if (IsAbsolute(xdg_data_home)) {\n    data_home = xdg_data_home;\n",
     "DesktopList.TheUsersListWhenSomethingStandsThereElseTheSample"),
    ("the sample not marked as the sample", "digidb/listplaces.cpp",
     "  list.IsSample = true;\n", "",
     "DesktopList.TheUsersListWhenSomethingStandsThereElseTheSample"),
    ("where the user's list goes forgotten when the sample is read", "digidb/listplaces.cpp",
     "  list.IsSample = true;\n", "  list.IsSample = true;\n  list.UserPath.clear();\n",
     "DesktopList.TheUsersListWhenSomethingStandsThereElseTheSample"),
    ("a dangling link at the user's list passed over", "digidb/listplaces.cpp",
     "return ::lstat(path.c_str(), &status) == 0;", "return ::stat(path.c_str(), &status) == 0;",
     "DesktopList.TheUsersListWhenSomethingStandsThereElseTheSample"),
    # runtime/commandline: option values, --file, NamedList
    ("--name=VALUE keeps the '='", "runtime/commandline.cpp",
     "return option.substr(name.size() + 1);", "return option.substr(name.size());",
     "CommandLine.ParseCommandLineReadsValuesOperandsAndTheEnd"),
    ("--name VALUE refused as the last two arguments", "runtime/commandline.cpp",
     "if (at_ + 1 == args_.size()) throw", "if (at_ + 2 >= args_.size()) throw",
     "CommandLine.ParseCommandLineReadsValuesOperandsAndTheEnd"),
    ("--nameX=VALUE taken as --name", "runtime/commandline.cpp",
     "option.starts_with(name) && option[name.size()] == '='", "option.starts_with(name)",
     "CommandLine.ParseCommandLineReadsValuesOperandsAndTheEnd"),
    ("Following needs one argument more than it takes", "runtime/commandline.cpp",
     "if (args_.size() - at_ - 1 < count) throw", "if (args_.size() - at_ - 1 <= count) throw",
     "CommandLine.ParseCommandLineReadsValuesOperandsAndTheEnd"),
    ("a second --file replaces the first", "runtime/commandline.cpp",
     '  if (file) throw UsageError{"--file is given twice"};\n', "",
     "ProgramArguments.TheListNamedOnceOnly"),
    ("--file and an operand: the operand wins silently", "runtime/commandline.cpp",
     "  if (option_file)\n    throw UsageError", "  if (false)\n    throw UsageError",
     "ProgramArguments.TheListNamedOnceOnly"),
    ("too many operands names the first one", "runtime/commandline.cpp",
     "line.Operands[max_operands] + \" is one too many\"", "line.Operands[0] + \" is one too many\"",
     "CommandLine.ParseCommandLineReadsValuesOperandsAndTheEnd"),
    ("a usage error ends with status 1", "runtime/commandline.cpp",
     "  LeaveProcess(2);", "  LeaveProcess(1);",
     "CommandLine.HelpVersionAndUsageErrorsOfEveryExecutable"),
    ("'--' does not end the options", "runtime/commandline.cpp",
     "      options_end = true;", "      continue;",
     "CommandLine.ParseCommandLineReadsValuesOperandsAndTheEnd"),
    # app/arguments: the program's own options
    ("--desktop and --extras swapped", "app/arguments.cpp",
     "    arguments.DesktopStart = true;\n  } else if (option == \"--extras\") {\n    arguments.Extras = true;",
     "    arguments.Extras = true;\n  } else if (option == \"--extras\") {\n    arguments.DesktopStart = true;",
     "ProgramArguments.EachOptionSetsItsOwnSwitch"),
    ("the program's FILE operand ignored", "app/arguments.cpp",
     "operands.empty() ? nullptr : &operands[0]", "operands.size() < 2 ? nullptr : &operands[0]",
     "ProgramArguments.EachOptionSetsItsOwnSwitch"),
    ("--file and FILE both given to the program: no refusal", "app/arguments.cpp",
     "arguments.ListFile = NamedList(arguments.ListFile, operands.empty() ? nullptr : &operands[0]);",
     "if (!operands.empty()) arguments.ListFile = operands[0];",
     "ProgramArguments.TheListNamedOnceOnly"),
]

SETS = {"screen": SCREEN_FAULTS, "tool": TOOL_FAULTS, "module": MODULE_FAULTS}


def run(args, cwd, log):
    with open(log, "a") as out:
        return subprocess.run(args, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def failed_tests(args, cwd, log):
    """Runs the suite; the names of the tests that failed (empty: all passed)."""
    result = subprocess.run(args, cwd=cwd, capture_output=True, text=True, errors="replace")
    with open(log, "a") as out:
        out.write(result.stdout + result.stderr)
    summary = result.stdout.split("The following tests FAILED:", 1)
    names = re.findall(r"^\s*\d+ - (\S+) \(", summary[1], re.M) if len(summary) == 2 else []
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


def check_texts(root, faults):
    for what, name, before, _, _ in faults:
        with open(os.path.join(root, name)) as f:
            if f.read().count(before) != 1:
                sys.exit(f"{name}: the text of '{what}' is not found exactly once")


def main():
    parser = argparse.ArgumentParser(
        description="Plants small faults one at a time in a scratch copy and reports which the tests catch.")
    parser.add_argument("--set", choices=list(SETS), help="run one table of faults")
    parser.add_argument("--only", metavar="TEXT", help="the faults whose description holds TEXT")
    parser.add_argument("--check", action="store_true",
                        help="only check that every fault's text is found once; build nothing")
    parser.add_argument("scratch", nargs="?", help="the scratch folder (default: a fresh temporary one)")
    options = parser.parse_args()
    faults = [f for name, table in SETS.items() if options.set in (None, name) for f in table
              if options.only is None or options.only in f[0]]
    if options.check:
        check_texts(SOURCE, faults)
        print("every fault's text is found once")
        return
    scratch = options.scratch or tempfile.mkdtemp(prefix="kestrel-faults-")
    os.makedirs(scratch, exist_ok=True)
    copy_tree(scratch)
    check_texts(scratch, faults)
    log = os.path.join(scratch, "faults.log")
    print(f"scratch copy {scratch}, log {log}", flush=True)
    if (run(["cmake", "--preset", "default"], scratch, log) != 0
            or run(["cmake", "--build", "--preset", "default"], scratch, log) != 0):
        sys.exit("the unchanged copy does not build; see the log")
    suite = ["ctest", "--preset", "default", "-LE", "window", "-j8"]
    if run(suite, scratch, log) != 0:
        sys.exit("the unchanged copy fails its suite; see the log")

    rows = []
    for what, name, before, after, named in faults:
        path = os.path.join(scratch, name)
        with open(path) as f:
            original = f.read()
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
        if named is None:
            verdict = "-"
        else:
            verdict = "failed" if any(fnmatch.fnmatchcase(t, named) for t in caught_by) else "PASSED"
        rows.append((what, name, outcome, named, verdict, caught_by))
        print(f"{outcome:15} {verdict:7} {what}", flush=True)
    run(["cmake", "--build", "--preset", "default"], scratch, log)

    print("\n| Fault | File | Suite | Named test | With the fault | Also failing |\n|---|---|---|---|---|---|")
    for what, name, outcome, named, verdict, caught_by in rows:
        others = [t for t in caught_by if named is None or not fnmatch.fnmatchcase(t, named)]
        shown = ", ".join(others[:3]) + (", ..." if len(others) > 3 else "")
        print(f"| {what} | `{name}` | {outcome} | {named or '(any)'} | {verdict} | {shown} |")
    good = all(r[2] == "caught" and r[4] != "PASSED" for r in rows)
    sys.exit(0 if good else 1)


if __name__ == "__main__":
    main()
