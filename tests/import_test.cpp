// kestrel-import, in-process and as a child process: sheets in, list lines
// out, read back with the program's own loader and link builder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb_fixture.h"
#include "test_support.h"
#include "tools/import/tool.h"

namespace kestrel {
namespace {

// The columns in the order kestrel-export writes them. Rows below are filled in by position, so a
// change of order here shifts the cells of each of them.
constexpr const char* Header =
    "call,locator,latitude,longitude,kind,class,frequency,links,description,extra\r\n";

// Each sheet goes through the scratch folder dir_, and the tests look at status, output and the
// files left there. Status 0 means a list was written without errors, 1 that it was written but
// the checks found errors, 2 that nothing was written.
class ImportTest : public test::DigiDbTest {
 protected:
  // Without a second name the importer writes digimap.dat, so a second call in the same test meets
  // the first one's list. EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without
  // a value and this method has to return one.
  test::RunResult Import(const std::string& sheet,
                         const std::vector<std::string>& args = {"sheet.csv"}) {
    EXPECT_TRUE(test::WriteFileBytes(dir_.File("sheet.csv"), sheet));
    return test::RunToolInProcess(RunImportTool, args, dir_.Path());
  }

  // The names in the scratch folder, to see that no temporary file is left.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order, and the tests compare whole lists of names.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The sheet comes straight from the exporter's standard output, so any difference between the two
// programs in quoting, code page or column widths shows up in the bytes.
TEST_F(ImportTest, ExportThenImportGivesTheSampleBackByteForByte) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  const test::RunResult exported = test::RunProgram(KESTREL_EXPORT_EXE, {"--csv"}, dir_.Path());
  ASSERT_EQ(exported.status, 0) << exported.err;
  const test::RunResult imported = Import(exported.out, {"sheet.csv", "back.dat"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "");
  EXPECT_EQ(test::ReadFileBytes(dir_.File("back.dat")),
            test::ReadFileBytes(dir_.File("digimap.dat")));
  // The checker's report on the list written, as kestrel-check gives it.
  const test::RunResult checked = test::RunProgram(KESTREL_CHECK_EXE, {"back.dat"}, dir_.Path());
  // The importer's output is one line of its own followed by the same report kestrel-check prints,
  // so both must change together.
  EXPECT_EQ(imported.out, "back.dat: 535 digipeaters written from sheet.csv\n" + checked.out);
  EXPECT_EQ(Names(), (std::vector<std::string>{"back.dat", "digimap.dat", "sheet.csv"}));
}

TEST_F(ImportTest, OddButWritableEntriesComeBackUnchanged) {
  // Code page 437 letters, an empty link list, a further ")," in the text,
  // an eight-character frequency, a lower-case call, no kind, no locator.
  const std::string list = Lines({
      "DB0AAA  JN58SD   3  438.300   1 (DB0BBB,db0ccc),  M\x81nchen, \"Turm\"), ",
      "db0ccc  JO62QM   8 1298.950  76 (),K\x94ln",
      "DB0BBB              144.8       (DB0AAA),",
  });
  WriteDigimap(list);
  const test::RunResult exported = test::RunProgram(KESTREL_EXPORT_EXE, {"--csv"}, dir_.Path());
  ASSERT_EQ(exported.status, 0);
  EXPECT_EQ(Import(exported.out, {"sheet.csv", "back.dat"}).status,
            1);  // no locator is an error of the list
  EXPECT_EQ(test::ReadFileBytes(dir_.File("back.dat")), list);
}

// The cells are turned into the list's own form on the way: UTF-8 to code page 437, positions to
// locators, and links to one comma-separated list.
TEST_F(ImportTest, ASpreadsheetsSheetBecomesTheLinesTheLoaderReads) {
  // A byte order mark, semicolons and decimal commas as a German spreadsheet
  // saves them, headers in their own case and order, a column the list has
  // no place for, positions instead of locators, links separated by blanks
  // and semicolons, empty rows, LF line ends.
  const test::RunResult r = Import(
      "\xEF\xBB\xBF"
      "Description;Frequency;Call;Kind;Lat;Lon;Links;Notes\n"
      "K\xC3\xB6ln Dom;438.300;DB0KOE;3;50,9375;6,958333;\"DB0BON; DB0AAC\";ask Peter\n"
      ";;;;;;;\n"
      "Bonn;144.8;DB0BON;2;50.729167;7.125;DB0KOE;\n"
      "\n"
      "Aachen;438.175;DB0AAC;1;50.770833;6.0833;DB0KOE  DB0BON;\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // A column the importer does not know is mentioned but does not stop it; the status is still 0.
  EXPECT_EQ(r.err, "kestrel-import: sheet.csv: column \"Notes\" is not read\n");
  // The locators follow from the positions. For 50.9375 and 6.958333 the square is JO30, and the
  // rest gives 0.9583 * 12 = 11.5, letter L, and 0.9375 * 24 = 22.5, letter W. The longitude
  // 6.0833 lies just inside A, as 0.0833 * 12 = 0.9996.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("digimap.dat")),
            Lines({"DB0KOE  JO30LW   3  438.300     (DB0BON,DB0AAC),K\x94ln Dom",
                   "DB0BON  JO30NR   2  144.8       (DB0KOE),Bonn",
                   "DB0AAC  JO30AS   1  438.175     (DB0KOE,DB0BON),Aachen"}));
  LoadDigis(Net(), "digimap.dat");
  BuildLinks(Net(), "digimap.dat");
  ASSERT_EQ(Net().DigiCount, 3);
  // Links count once for each name in a list: 2 + 1 + 2.
  EXPECT_EQ(Net().LinkCount, 5);
  // The loader knows only the locator, so a position comes back to within half a sub-square, which
  // is 1/24 degree high and 1/12 wide. Entries are numbered from 1, so Digis[1] is the first line.
  EXPECT_NEAR(static_cast<double>(Net().Digis[1].Lat), 50.9375, 1 / 48.0);
  EXPECT_NEAR(static_cast<double>(Net().Digis[1].Lon), 6.958333, 1 / 24.0);
}

// One bad row keeps the whole list from being written, yet reading goes on, so that a single run
// names each bad row.
TEST_F(ImportTest, EveryRowThatCannotBeWrittenIsNamedAndNothingIsWritten) {
  struct Case {
    const char* row;
    const char* message;
  };
  // Each row has one fault and is otherwise valid, so it gives one message and the total below can
  // be counted. The position 48.1, 11.5 is in JN58SC: 1.5 * 12 = 18 is S and 0.1 * 24 = 2.4 is C.
  const Case cases[] = {
      {"DB0ABCDE,JO62QM,,,3,,438.300,,x,", "call \"DB0ABCDE\" is longer than 7 characters"},
      {"DB0A(B,JO62QM,,,3,,438.300,,x,", "call \"DB0A(B\" holds a parenthesis"},
      {"DB0AAA,JO62QM12,,,3,,438.300,,x,", "locator \"JO62QM12\" is longer than 7 characters"},
      {"DB0AAA,JO62QM,,,123,,438.300,,x,", "kind \"123\" is longer than 2 characters"},
      {"DB0AAA,JO62QM,,,3,,438.30000,,x,", "frequency \"438.30000\" is longer than 8 characters"},
      {"DB0AAA,JO62QM,,,3,,438.300,,x,1200", "extra \"1200\" is longer than 3 characters"},
      {"DB0AAA,JO62QM,,,3,,438.300,DB0B) DB0C,x,", "links \"DB0B),DB0C\" hold a parenthesis"},
      {"DB0AAA,JO62QM,,,3,,438.300,,5 \xE2\x82\xAC,",
       "description holds \"\xE2\x82\xAC\", which code page 437 has not"},
      {"DB0AAA,JO62QM,,,3,,438.300,,\"two\nlines\",", "description holds a control character"},
      {"DB0AAA,JO62QM,,,3,,438.300,,K\xF6ln,",
       "description is not UTF-8 (byte 0xF6): save the sheet as CSV in UTF-8"},
      {"DB0AAA,,north,13.4,3,,438.300,,x,", "latitude \"north\" is not a number"},
      {"DB0AAA,,91,13.4,3,,438.300,,x,", "latitude 91 is outside -90 to 90"},
      {"DB0AAA,,52.5,,3,,438.300,,x,", "latitude given without longitude"},
      {"DB0AAA,JO62QM,48.1,11.5,3,,438.300,,x,",
       "locator JO62QM does not hold latitude 48.1, longitude 11.5 (they lie in JN58SC)"},
      {"DB0AAA,JO62QM,,,3,,438.300,,x,,surplus", "11 cells, but the header names 10 columns"},
      {"DB0AAA,JO62,48.1,11.5,3,,438.300,,x,",
       "locator JO62 does not hold latitude 48.1, longitude 11.5 (they lie in JN58SC)"},
      {"DB0AAA,JO62QM,,,3,,\"438,325\",,x,",
       "frequency \"438,325\" has a decimal comma; the list takes 438.325"},
  };
  std::string sheet = Header;
  for (const Case& c : cases) sheet += std::string(c.row) + "\r\n";
  // What stands before the description takes 35 characters, up to and including "(),", so 230 more
  // make the 265 of the message.
  sheet += "DB0LNG,JO62QM,,,3,,438.300,," + std::string(230, 'x') + ",\r\n";
  // A good row at the end: it must not be named, and it must not be written either.
  sheet += "DB0OK,JO62QM,,,3,,438.300,,fine,\r\n";
  const test::RunResult r = Import(sheet);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // Rows are counted as records: the two-line cell is one row.
  int row = 2;
  // The header is row 1, so the cases have rows 2 to 18. After the loop row is 19, the overlong
  // line, and row + 1 is the good one.
  for (const Case& c : cases) {
    const std::string expected = "sheet.csv: row " + std::to_string(row++) + ": " + c.message;
    EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
  }
  EXPECT_NE(r.err.find("sheet.csv: row " + std::to_string(row) +
                       ": the line would be 265 characters long; the map reads only 255"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("row " + std::to_string(row + 1)), std::string::npos) << r.err;
  // 17 cases and the overlong line.
  EXPECT_NE(r.err.find("kestrel-import: 18 errors in sheet.csv; digimap.dat is not written\n"),
            std::string::npos);
  EXPECT_EQ(Names(), (std::vector<std::string>{"sheet.csv"}));
}

// The list from the plain header is the measure; each respelled header has to give the same bytes.
TEST_F(ImportTest, EveryHeaderSpellingReadsItsColumn) {
  // One row placed by its locator, one by its position; each spelling in
  // turn takes the place of its column's first name, in another case.
  const std::string header =
      "call,locator,latitude,longitude,kind,class,frequency,links,description,extra";
  const std::string rows =
      "DB0A,JO62QM,,,3,TheNet,438.300,DB0B,Berlin,12\r\n"
      "DB0B,,52.520833,13.375,2,BBS,144.800,DB0A,Mitte,\r\n";
  ASSERT_EQ(Import(header + "\r\n" + rows).status, 0);
  const std::string expected = test::ReadFileBytes(dir_.File("digimap.dat"));
  // Both rows end in JO62QM, one given and one worked out from the position. The class cells leave
  // no trace in the lines.
  ASSERT_EQ(expected, Lines({"DB0A    JO62QM   3  438.300  12 (DB0B),Berlin",
                             "DB0B    JO62QM   2  144.800     (DB0A),Mitte"}));
  const struct {
    const char* name;
    const char* spelling;
  } aliases[] = {
      {"call", "CallSign"},  {"call", "CALL"},         {"locator", "Locator"},
      {"latitude", "LAT"},   {"latitude", "Latitude"}, {"longitude", "Lon"},
      {"longitude", "LNG"},  {"kind", "Kind"},         {"class", "CLASS"},
      {"frequency", "Freq"}, {"links", "Links"},       {"description", "DESCRIPTION"},
      {"extra", "Extra"},
  };
  for (const auto& alias : aliases) {
    std::string spelled = header;
    // The first match is the right one because no column name occurs inside an earlier one. The
    // new spelling stays in its column's place, so the rows fit unchanged.
    spelled.replace(spelled.find(alias.name), std::string(alias.name).size(), alias.spelling);
    // Without --force an existing list is refused, so the last round's has to go first.
    std::filesystem::remove(dir_.File("digimap.dat"));
    // The blank in front shows that spaces around a header name do not count.
    const test::RunResult r = Import(" " + spelled + "\r\n" + rows);
    EXPECT_EQ(r.status, 0) << spelled << "\n" << r.err;
    EXPECT_EQ(r.err, "") << spelled;
    EXPECT_EQ(test::ReadFileBytes(dir_.File("digimap.dat")), expected) << spelled;
  }
}

// The position is worked out as 1.375 * 12 = 16.5, letter Q, and 0.52 * 24 = 12.48, letter M. A
// four-character locator is compared by its square alone, so JO62 agrees and JO63 does not.
TEST_F(ImportTest, ALocatorMustNameThePositionsSubSquareInAnyCase) {
  // 52.52 N, 13.375 E lies in JO62QM; JO62QN is the sub-square north of it.
  const struct {
    const char* locator;
    bool agrees;
  } cases[] = {{"JO62QM", true},  {"jo62qm", true},  {"Jo62qM", true}, {"JO62QN", false},
               {"jo62qn", false}, {"JO62PM", false}, {"JO62", true},   {"jo62", true},
               {"JO63", false},   {"JN62", false}};
  for (const auto& c : cases) {
    // A list left from the round before would give status 2 as well and look like a disagreement.
    std::filesystem::remove(dir_.File("digimap.dat"));
    const test::RunResult r =
        Import(std::string(Header) + "DB0A," + c.locator + ",52.52,13.375,3,,438.300,,x,\r\n");
    const std::string disagreement =
        std::string("locator ") + c.locator +
        " does not hold latitude 52.52, longitude 13.375 (they lie in JO62QM)";
    // A four-character locator is written as given; kestrel-check may find it short.
    EXPECT_EQ(r.status == 2, !c.agrees) << c.locator << "\n" << r.err;
    EXPECT_EQ(r.err.find(disagreement) != std::string::npos, !c.agrees) << c.locator << "\n"
                                                                        << r.err;
  }
}

// Refusing leaves the old bytes as they were; replacing changes the content but not the mode.
TEST_F(ImportTest, AnExistingListIsReplacedOnlyWithForceAndKeepsItsPermissions) {
  const std::string sheet = std::string(Header) + "DB0AAA,JO62QM,,,3,,438.300,,x,1\r\n";
  ASSERT_TRUE(test::WriteFileBytes(dir_.File("digimap.dat"), "old\r\n"));
  // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
  // took default permissions would be noticed. chmod sets it exactly, whatever the umask.
  ASSERT_EQ(chmod(dir_.File("digimap.dat").c_str(), 0640), 0);
  const test::RunResult kept = Import(sheet);
  EXPECT_EQ(kept.status, 2);
  EXPECT_EQ(kept.err, "kestrel-import: digimap.dat exists; --force replaces it\n");
  EXPECT_EQ(test::ReadFileBytes(dir_.File("digimap.dat")), "old\r\n");

  const test::RunResult replaced = Import(sheet, {"--force", "sheet.csv"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(test::ReadFileBytes(dir_.File("digimap.dat")),
            "DB0AAA  JO62QM   3  438.300   1 (),x\r\n");
  // The word struct is needed because stat is also the name of the function called next.
  struct stat st {};
  ASSERT_EQ(stat(dir_.File("digimap.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Neither the refusal nor the replacement may leave a temporary file behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"digimap.dat", "sheet.csv"}));
}

TEST_F(ImportTest, TheChecksRunOnTheListWritten) {
  // A call used twice is an error of the list: written, reported, status 1.
  const test::RunResult r =
      Import(std::string(Header) +
             "DB0AAA,JO62QM,,,3,,438.300,DB0AAA,x,1\r\nDB0AAA,JO62QN,,,3,,438.300,,y,1\r\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("digimap.dat:2: error: call DB0AAA is used twice: also on line 1\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("digimap.dat: 2 digipeaters, 2 links,"), std::string::npos) << r.out;
}

// Joins the text to itself the given number of times; zero gives an empty string. The cases below
// use it to go one past a limit.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Unlike a bad row, these faults end the reading at once, so one message is expected and compared
// whole.
TEST_F(ImportTest, SheetsThatCannotBeReadWriteNothing) {
  struct Case {
    std::string sheet;
    std::string message;
  };
  // The limits are passed by one: 1001 rows, 4097 bytes quoted and unquoted, and 256 commas, which
  // make 257 cells. Empty rows do not count, neither a million bare line ends nor ",,", although
  // that has more cells than the header.
  const std::vector<Case> cases = {
      {"", "sheet.csv: the sheet is empty"},
      {"locator,kind\r\nJO62QM,3\r\n", "sheet.csv: the header has no column \"call\""},
      {"call,kind\r\nDB0AAA,3\r\n",
       "sheet.csv: the header has no column \"locator\" and not both \"latitude\" and "
       "\"longitude\""},
      {"call,locator,Call\r\n", "sheet.csv: the header names column \"Call\" twice"},
      {"call,locator\r\n\"DB0AAA,JO62QM\r\n", "sheet.csv: row 2: a quoted cell is not closed"},
      {"call,locator\r\n,,\r\n", "sheet.csv: the sheet holds no digipeaters"},
      // The bounds of a list: 1000 digipeaters, and cells no line could hold.
      {"call,locator\r\n" + Repeated("DB0A,JO62QM\r\n", 1001),
       "sheet.csv: the sheet holds more than 1000 rows of digipeaters, more than a list holds"},
      {"call,locator\r\n" + Repeated("\n", 1 << 20), "sheet.csv: the sheet holds no digipeaters"},
      {"call,locator\r\n" + Repeated(",", 256), "sheet.csv: row 2: more than 256 cells"},
      {"call,locator\r\nDB0A,\"" + Repeated("x", 4097) + "\"\r\n",
       "sheet.csv: row 2: a cell longer than 4096 bytes"},
      {"call,locator\r\nDB0A," + Repeated("x", 4097) + "\r\n",
       "sheet.csv: row 2: a cell longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    const test::RunResult r = Import(c.sheet);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, "kestrel-import: " + c.message + "; digimap.dat is not written\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"sheet.csv"}));
  }
  // An unreadable sheet is reported with the system's reason and without the closing words about
  // the list.
  const test::RunResult missing = test::RunProgram(KESTREL_IMPORT_EXE, {"absent.csv"}, dir_.Path());
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "kestrel-import: absent.csv cannot be read: No such file or directory\n");
}

// The first half fills a list to its limit of 1000, the second goes past the number of row errors
// that are shown.
TEST_F(ImportTest, AThousandDigipeatersAreWrittenAndTheReportOfBadRowsIsCapped) {
  std::string sheet = "call,locator\r\n";
  // The calls run from D1000 to D1999, so none is used twice and the checks find no error.
  for (int i = 0; i < 1000; ++i) sheet += "D" + std::to_string(1000 + i) + ",JO62QM\r\n";
  const test::RunResult full = Import(sheet);
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.out.rfind("digimap.dat: 1000 digipeaters written from sheet.csv\n", 0), 0u)
      << full.out;
  std::filesystem::remove(dir_.File("digimap.dat"));

  sheet = "call,locator,latitude\r\n";
  for (int i = 0; i < 99; ++i) sheet += "DB0A,JO62QM,x\r\n";
  // 4000 digits stay below the 4096 bytes a cell may have, so the row is read and fails as a
  // latitude.
  sheet += "DB0A,JO62QM," + Repeated("9", 4000) + "\r\n";  // a number too long for any message
  const test::RunResult r = Import(sheet);
  EXPECT_EQ(r.status, 2);
  // The first 50 errors are shown, rows 2 to 51; row 52 is the first left out, and 100 - 50 = 50
  // remain to be counted.
  EXPECT_NE(r.err.find("sheet.csv: row 51: latitude \"x\" is not a number\n"), std::string::npos);
  EXPECT_EQ(r.err.find("row 52:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sheet.csv: 50 more errors not shown\n"
                       "kestrel-import: 100 errors in sheet.csv; digimap.dat is not written\n"),
            std::string::npos)
      << r.err;
  // Fifty short messages take little over 3000 bytes, so the limit would be broken if the 4000
  // digits were printed.
  EXPECT_LT(r.err.size(), 5000u);
}

// The bad latitude is in the third row whichever line end is used. For "\n\r" this means the pair
// counts as one end; taken as two, it would add an empty row after each line and move the number.
TEST_F(ImportTest, RowsAreNumberedRightForEveryLineEnd) {
  for (const char* end : {"\r\n", "\n", "\r", "\n\r"}) {
    const std::string e = end;
    const test::RunResult r =
        Import("call,locator,latitude" + e + "DB0A,JO62QM," + e + "DB0B,JO62QM,x" + e);
    EXPECT_NE(r.err.find("sheet.csv: row 3: latitude \"x\" is not a number\n"), std::string::npos)
        << static_cast<int>(e[0]) << e.size() << r.err;
  }
}

// Each of the three would go wrong if simply read: opening a FIFO waits for a writer, /dev/zero
// never ends, and /dev/null would pass for an empty sheet. The kind of file has to be settled
// before that.
TEST_F(ImportTest, AFifoOrADeviceIsRefusedWithoutWaitingForAWriter) {
  ASSERT_EQ(mkfifo(dir_.File("fifo.csv").c_str(), 0644), 0);
  for (const char* sheet : {"fifo.csv", "/dev/zero", "/dev/null"}) {
    const test::RunResult r =
        test::RunProgram(KESTREL_IMPORT_EXE, {sheet, "out.dat"}, dir_.Path(), 20);
    EXPECT_EQ(r.status, 2) << sheet;
    EXPECT_EQ(r.err,
              "kestrel-import: " + std::string(sheet) + " cannot be read: not a regular file\n");
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"fifo.csv"}));
}

// The command lines of both tools that answer without reading a list.
TEST_F(ImportTest, HelpVersionAndWrongCommandLines) {
  struct Case {
    const char* exe;
    std::vector<std::string> args;
    int status;
    std::string out_start;  // of standard output
    std::string err;        // the start of standard error
  };
  const std::string import_usage = "usage: kestrel-import [--force] SHEET [FILE | --file FILE]\n";
  const std::string export_usage =
      "usage: kestrel-export [--links | --kml | --csv | --edges-csv | --html]\n"
      "                      [-o OUT] [FILE | --file FILE]\n";
  const Case cases[] = {
      {KESTREL_IMPORT_EXE, {"--help"}, 0, import_usage, ""},
      {KESTREL_IMPORT_EXE, {"--version"}, 0, "kestrel-import 1.", ""},
      {KESTREL_IMPORT_EXE,
       {"--overwrite", "sheet.csv"},
       2,
       "",
       "kestrel-import: unknown option --overwrite\n" + import_usage},
      {KESTREL_IMPORT_EXE,
       {},
       2,
       "",
       "kestrel-import: the sheet to read is missing\n" + import_usage},
      {KESTREL_IMPORT_EXE,
       {"a.csv", "b.dat", "c.dat"},
       2,
       "",
       "kestrel-import: too many arguments: c.dat is one too many\n"},
      {KESTREL_EXPORT_EXE, {"--help"}, 0, export_usage, ""},
      {KESTREL_EXPORT_EXE, {"--version"}, 0, "kestrel-export 1.", ""},
      {KESTREL_EXPORT_EXE,
       {"--gpx"},
       2,
       "",
       "kestrel-export: unknown option --gpx\n" + export_usage},
      {KESTREL_EXPORT_EXE,
       {"--kml", "--csv"},
       2,
       "",
       "kestrel-export: --kml and --csv exclude each other\n"},
      {KESTREL_EXPORT_EXE,
       {"--links", "--edges-csv"},
       2,
       "",
       "kestrel-export: --links is for GeoJSON, not for --edges-csv\n"},
      {KESTREL_EXPORT_EXE,
       {"a.dat", "b.dat"},
       2,
       "",
       "kestrel-export: too many arguments: b.dat is one too many\n"},
  };
  for (const Case& c : cases) {
    const test::RunResult r = test::RunProgram(c.exe, c.args, dir_.Path());
    // The arguments may be empty, as in the run without a sheet, so args[0] is read only after
    // asking.
    const std::string shown = std::string(c.exe) + (c.args.empty() ? "" : " " + c.args[0]);
    EXPECT_EQ(r.status, c.status) << shown;
    // Only the beginning is compared, and an empty expectation matches anything; the two checks
    // for empty streams below close that gap.
    EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start) << shown;
    if (c.status != 0) {
      EXPECT_EQ(r.out, "") << shown;
    }
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << shown;
    if (c.status == 0) {
      EXPECT_EQ(r.err, "") << shown;
    }
    if (c.args == std::vector<std::string>{"--version"}) {
      // The table compares only the start of the version; here the whole output must be one line
      // with the name and a number.
      EXPECT_TRUE(std::regex_match(r.out, std::regex("kestrel-(im|ex)port [0-9.]+\n"))) << r.out;
    }
  }
  EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(ImportTest, TheListNamedIsTheOneWrittenAndStandardInputIsASheet) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.File("sheet.csv"),
                                   std::string(Header) + "DB0AAA,JO62QM,,,3,,438.300,,x,1\r\n"));
  // After -c and its script, sh takes the next argument as $0, so the importer's path gets in
  // without being pasted into the script. The lone - stands for standard input, which the shell
  // takes from sheet.csv.
  const test::RunResult r = test::RunProgram(
      "/bin/sh", {"-c", "exec \"$0\" - other.dat < sheet.csv", KESTREL_IMPORT_EXE}, dir_.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Only the first line is compared, as the checker's report follows it. One digipeater takes the
  // singular, and the sheet's name is shown as -.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "other.dat: 1 digipeater written from -");
  EXPECT_EQ(Names(), (std::vector<std::string>{"other.dat", "sheet.csv"}));
  const test::RunResult exported =
      test::RunProgram(KESTREL_EXPORT_EXE, {"--csv", "other.dat"}, dir_.Path());
  // The sheet had neither position nor class. The exporter gives the middle of JO62QM, 52 + 12.5 /
  // 24 = 52.520833 and 12 + 16.5 / 12 = 13.375, and names the class for kind 3.
  EXPECT_EQ(exported.out,
            std::string(Header) + "DB0AAA,JO62QM,52.520833,13.375000,3,TheNet,438.300,,x,1\r\n");
}

}  // namespace
}  // namespace kestrel
