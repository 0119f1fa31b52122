// kestrel-export --csv and --edges-csv run as child processes; the tables are
// read by Python's csv module (RFC 4180 as spreadsheets read it) and compared
// with what the program's own loader and link builder hold.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/kinds.h"
#include "digidb/links.h"
#include "digidb_fixture.h"
#include "runtime/console.h"
#include "python_rows.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Prints the CSV file argv[1] as one tab-separated row per record, with tabs,
// line feeds and carriage returns of the cells written as \t, \n and \r.
constexpr const char* Reader = R"(
import csv, sys
with open(sys.argv[1], encoding='utf-8', newline='') as f:
    for row in csv.reader(f, strict=True):
        print('\t'.join(c.replace('\t', '\\t').replace('\n', '\\n').replace('\r', '\\r') for c in row))
)";

using test::Row;

class ExportSheetsTest : public test::DigiDbTest {
 protected:
  // kestrel-export with `args` on digimap.dat of the scratch folder, its
  // records as the csv module reads them; `raw` gets the bytes.
  std::vector<Row> Export(const std::vector<std::string>& args, std::string* raw = nullptr) {
    const test::RunResult r = test::RunProgram(KESTREL_EXPORT_EXE, args, dir_.Path());
    EXPECT_EQ(r.status, 0) << r.err;
    if (raw != nullptr) *raw = r.out;
    return test::PythonRows(Reader, r.out);
  }
};

std::string Trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  return begin == std::string::npos ? "" : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

TEST_F(ExportSheetsTest, SampleRowsAreTheLoadersTableAndLinksTheLinkTable) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  std::string raw;
  const std::vector<Row> rows = Export({"--csv", "digimap.dat"}, &raw);
  EXPECT_EQ(raw.substr(0, raw.find('\n') + 1),
            "call,locator,latitude,longitude,kind,class,frequency,links,description,extra\r\n");
  LoadDigis(Net(), "digimap.dat");
  BuildLinks(Net(), "digimap.dat");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Net().DigiCount + 1));
  const std::vector<std::string> lines = [] {
    std::vector<std::string> all;
    std::istringstream in(test::ReadFileBytes("digimap.dat"));
    for (std::string line; std::getline(in, line);) all.push_back(line.substr(0, line.size() - 1));
    return all;
  }();
  for (int n = 1; n <= Net().DigiCount; ++n) {
    const Row& row = rows[n];
    SCOPED_TRACE("line " + std::to_string(n));
    ASSERT_EQ(row.size(), 10u);
    const Digipeater& d = Net().Digis[n];
    EXPECT_EQ(row[0], Trim(d.Call));
    EXPECT_EQ(row[1], Trim(d.Locator));
    EXPECT_NEAR(std::stod(row[2]), static_cast<double>(d.Lat), 5e-7);
    EXPECT_NEAR(std::stod(row[3]), static_cast<double>(d.Lon), 5e-7);
    EXPECT_EQ(row[4], Trim(d.Kind));
    EXPECT_EQ(row[5], KindClassName(ClassOfKind(d.Kind)));
    EXPECT_EQ(row[6], Trim(d.Frequency));
    const std::string& line = lines[n - 1];
    EXPECT_EQ("(" + row[7] + ")," + Cp437ToUtf8(line.substr(line.find("),") + 2)), Cp437ToUtf8(line.substr(32)));
    EXPECT_EQ(row[9], Trim(line.substr(28, 3)));
  }

  const std::vector<Row> links = Export({"--edges-csv", "digimap.dat"});
  ASSERT_EQ(links.size(), static_cast<std::size_t>(Net().LinkCount + 1));
  EXPECT_EQ(links[0], (Row{"from", "to", "from_number", "to_number", "both_ways", "km"}));
  for (int k = 1; k <= Net().LinkCount; ++k) {
    const Row& row = links[k];
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[0], Trim(Net().Digis[Net().LinkFrom[k]].Call));
    EXPECT_EQ(row[1], Trim(Net().Digis[Net().LinkTo[k]].Call));
    EXPECT_EQ(row[2], std::to_string(Net().LinkFrom[k]));
    EXPECT_EQ(row[3], std::to_string(Net().LinkTo[k]));
  }
  // DB0FLE and DB0SCH list each other, 28 km apart.
  EXPECT_EQ(links[1], (Row{"DB0FLE", "DB0SCH", "1", "4", "true", "28.3"}));
}

TEST_F(ExportSheetsTest, CellsAreQuotedUtf8AndPlacelessEntriesHaveNoPosition) {
  // 0x81 is u-umlaut in code page 437. The description has a comma, quotes,
  // a further ")," and blanks at both ends; line 2's locator is no locator,
  // line 3 has no link list and a kind outside the table.
  WriteDigimap(Lines({"DB0AAA  JN58SD   3  438.300   1 (DB0BBB,DB0CCC),  M\x81nchen, \"Turm\"), ",
                      "DB0BBB  JO6 QM   7 1298.950  76 (DB0AAA),x",
                      "db0ccc  JO62QM   5  145.275"}));
  const std::vector<Row> rows = Export({"--csv"});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (Row{"DB0AAA", "JN58SD", rows[1][2], rows[1][3], "3", "TheNet", "438.300", "DB0BBB,DB0CCC",
                          "  M\xC3\xBCnchen, \"Turm\"), ", "1"}));
  EXPECT_EQ(rows[2], (Row{"DB0BBB", "JO6 QM", "", "", "7", "FlexNet", "1298.950", "DB0AAA", "x", "76"}));
  EXPECT_EQ(rows[3], (Row{"db0ccc", "JO62QM", "52.520833", "13.375000", "5", "Other", "145.275", "", "", ""}));

  // DB0CCC lists no link back; the lower-case call still matches.
  const std::vector<Row> links = Export({"--edges-csv"});
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[2], (Row{"DB0AAA", "db0ccc", "1", "3", "false", links[2][5]}));
  // DB0BBB's locator lies far off the earth: its links have no length.
  EXPECT_EQ(links[3], (Row{"DB0BBB", "DB0AAA", "2", "1", "true", ""}));
}

}  // namespace
}  // namespace kestrel
