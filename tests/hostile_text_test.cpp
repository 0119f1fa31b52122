// Bytes from a list or an argument that would steer a terminal or a
// spreadsheet: shown escaped in every tool's text and messages, written as
// text into CSV and read back from it unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "query_fixture.h"
#include "runtime/csv.h"
#include "test_support.h"
#include "tools/common/toolrun.h"
#include "tools/route/tool.h"

namespace kestrel::test {
namespace {

// An xterm title change and a bell, as a description or a call may hold them.
const std::string TitleChange = "\x1b]2;owned\x07";

TEST(HostileText, RouteTextEscapesTheListsControlBytesAndJsonEscapesThemAsJson) {
  TempDir dir;
  // Each entry names the other, so there is a route for the first command line and a neighbour for
  // --reach to find.
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"),
                             DigiLine("DB0AAA", "JO62QM", "DB0BBB", "A" + TitleChange) +
                                 DigiLine("DB0BBB", "JO62QN", "DB0AAA", "B\x01x")));
  // Both command lines show the second entry's description, so the loop looks for that one; the
  // first entry's is looked for below, in the route alone.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"DB0AAA", "DB0BBB"},
                                               std::vector<std::string>{"--reach", "DB0AAA"}}) {
    const RunResult run = RunToolInProcess(RunRouteTool, args, dir.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("B\\x01x"), std::string::npos) << run.out;
  }
  const std::vector<std::string> route_args = {"DB0AAA", "DB0BBB"};
  EXPECT_NE(RunToolInProcess(RunRouteTool, route_args, dir.Path()).out.find("A\\x1b]2;owned\\x07"),
            std::string::npos);
  std::vector<std::string> json_args = {"--json", "DB0AAA", "DB0BBB"};
  const RunResult json = RunToolInProcess(RunRouteTool, json_args, dir.Path());
  EXPECT_NE(json.out.find("A\\u001b]2;owned\\u0007"), std::string::npos) << json.out;
}

TEST(HostileText, EveryToolsMessagesEscapeControlBytesOfItsArguments) {
  TempDir dir;
  // With the sample list in place, the route and chart runs fail over the bad call and not over a
  // missing list.
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  const std::string bad = "DB" + TitleChange;
  const struct {
    const char* exe;
    std::vector<std::string> args;
  } runs[] = {
      {KESTREL_CHECK_EXE, {"--" + bad}},
      {KESTREL_CHECK_EXE, {bad + ".dat"}},
      {KESTREL_EXPORT_EXE, {bad + ".dat"}},
      {KESTREL_ROUTE_EXE, {bad, "DB0FLE"}},
      {KESTREL_ROUTE_EXE, {"--reach", bad}},
      {KESTREL_ROUTE_EXE, {"--avoid", bad, "DB0FLE", "DB0HUS"}},
      {KESTREL_CHART_EXE, {"-o", "c.pdf", "--around", bad}},
      {KESTREL_CHART_EXE, {"-o", "c.pdf", "--route", bad, "DB0FLE"}},
      {KESTREL_IMPORT_EXE, {bad + ".csv", "out.dat"}},
      {KESTREL_HEARD_EXE, {bad + ".pcap"}},
  };
  for (const auto& r : runs) {
    const RunResult run = RunProgram(r.exe, r.args, dir.Path());
    EXPECT_EQ(run.status, 2) << r.exe << " " << r.args[0] << ": " << run.err;
    EXPECT_EQ(run.err.find_first_of("\x1b\x07"), std::string::npos) << r.exe << ": " << run.err;
    // The escaped name must be there as well: a message that merely dropped the argument would
    // pass the check above.
    EXPECT_NE(run.err.find("\\x1b]2;owned\\x07"), std::string::npos) << r.exe << ": " << run.err;
  }
}

// ESC and BEL are valid in a POSIX file name, so the chart is written and the run succeeds; the
// name is escaped only where it is reported.
TEST(HostileText, TheChartsReportEscapesItsFilesName) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  const RunResult run =
      RunProgram(KESTREL_CHART_EXE, {"-o", "c" + TitleChange + ".svg", "--view", "1"}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // output begins with the name.
  EXPECT_EQ(run.out.rfind("c\\x1b]2;owned\\x07.svg: ", 0), 0u) << run.out;
}

// Two ways out are covered: a script that cannot be opened is reported on standard error with
// status 2, a list that cannot be opened in the program's own output.
TEST(HostileText, TheProgramsMessagesEscapeControlBytesOfNames) {
  TempDir dir;
  const std::string bad = "DB" + TitleChange;
  const RunResult no_script = RunProgram(KESTREL_HEADLESS_EXE, {bad + ".script"}, dir.Path());
  EXPECT_EQ(no_script.status, 2);
  EXPECT_NE(no_script.err.find("DB\\x1b]2;owned\\x07.script"), std::string::npos) << no_script.err;
  const RunResult no_list = RunHeadless(dir.Path(), "key F10\n", {}, {bad + ".dat"});
  EXPECT_NE(no_list.out.find("DB\\x1b]2;owned\\x07.dat"), std::string::npos) << no_list.out;
  for (const RunResult* run : {&no_script, &no_list}) {
    EXPECT_EQ((run->out + run->err).find_first_of("\x1b\x07"), std::string::npos)
        << run->out << run->err;
  }
}

// Line feeds pass, while tab and DEL become \x09 and \x7f. A backslash is left alone, which is why
// a second pass finds nothing more to escape. The literal is split after \x1b because the b that
// follows would be read as another hex digit.
TEST(HostileText, MessageShownKeepsLineEndsAndEscapesOnce) {
  EXPECT_EQ(MessageShown("a\x1b"
                         "b\n\tc\x7f\n"),
            "a\\x1bb\n\\x09c\\x7f\n");
  EXPECT_EQ(MessageShown(MessageShown("x\x1b")), "x\\x1b");
  EXPECT_EQ(MessageShown(""), "");
}

// A leading =, @, +, -, tab or carriage return gets an apostrophe in front unless the whole cell
// is a number. Text that already looks guarded gets one more, so reading can take off exactly one:
// '=x goes out as ''=x and returns as '=x. 'plain needs none, as no guard would stand before a p.
TEST(HostileText, SheetCellsThatWouldBeFormulasGetAnApostropheAndComeBackExactly) {
  const struct {
    const char* text;
    const char* cell;
  } cases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"@SUM(1+1)", "'@SUM(1+1)"},
      {"-cmd|x", "'-cmd|x"},
      {"+x", "'+x"},
      {"\tx", "'\tx"},
      {"\rx", "'\rx"},
      {"-", "'-"},
      {"'=x", "''=x"},  // an apostrophe that would be read as the guard
      {"''", "'''"},
      {"'plain", "'plain"},
      {"-3.5", "-3.5"},  // numbers stay numbers
      {"+49", "+49"},
      {"438.325", "438.325"},
      {"", ""},
      {"Turm = Mast", "Turm = Mast"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SheetTextCell(c.text), c.cell) << c.text;
    EXPECT_EQ(TextOfSheetCell(SheetTextCell(c.text)), c.text) << c.text;
  }
}

// The way through both programs: list to sheet, sheet to list, compared byte by byte.
TEST(HostileText, FormulaCellsLeaveExportAsTextAndImportReadsTheListBack) {
  TempDir dir;
  const std::string list = DigiLine("DB0AAA", "JO62QM", "DB0BBB", "=HYPERLINK(\"http://x\")") +
                           DigiLine("DB0BBB", "JO62QN", "DB0AAA", "@SUM(1+1)") +
                           DigiLine("DB0CCC", "JO62QO", "DB0AAA", "-cmd|x") +
                           DigiLine("DB0DDD", "JO62QP", "DB0AAA", "'=x");
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), list));
  const RunResult exported = RunProgram(KESTREL_EXPORT_EXE, {"--csv"}, dir.Path());
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The first cell holds quotes, so CSV encloses it and doubles them; the other three stand bare
  // between their commas.
  for (const char* cell :
       {"\"'=HYPERLINK(\"\"http://x\"\")\"", ",'@SUM(1+1),", ",'-cmd|x,", ",''=x,"}) {
    EXPECT_NE(exported.out.find(cell), std::string::npos) << cell << "\n" << exported.out;
  }
  EXPECT_NE(exported.out.find(",13.375000,"), std::string::npos)
      << exported.out;  // positions stay numbers
  ASSERT_TRUE(WriteFileBytes(dir.File("sheet.csv"), exported.out));
  const RunResult imported = RunProgram(KESTREL_IMPORT_EXE, {"sheet.csv", "back.dat"}, dir.Path());
  EXPECT_EQ(ReadFileBytes(dir.File("back.dat")), list) << imported.err;
}

}  // namespace
}  // namespace kestrel::test
