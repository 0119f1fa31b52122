// kestrel-export, run in-process (and as a child process on a missing list);
// its output is parsed by Python's json module, which also checks the shape
// of every feature, and compared with what the program's own loader and link
// builder hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb_fixture.h"
#include "python_rows.h"
#include "test_support.h"
#include "tools/export/tool.h"

namespace kestrel {
namespace {

// Reads the GeoJSON file named by argv[1], asserts its structure and prints
// one tab-separated row per feature: P number lon lat call locator kind class
// frequency description, or L from to both_ways lon1 lat1 lon2 lat2; a null
// geometry prints "-" for the coordinates.
constexpr const char* Reader = R"(
import json, sys
doc = json.load(open(sys.argv[1], encoding='utf-8'))
assert doc['type'] == 'FeatureCollection'
for f in doc['features']:
    assert f['type'] == 'Feature'
    g, p = f['geometry'], f['properties']
    if 'number' in p:
        assert g is None or (g['type'] == 'Point' and len(g['coordinates']) == 2)
        where = ['-', '-'] if g is None else [repr(c) for c in g['coordinates']]
        print('\t'.join(['P', str(p['number'])] + where + [p['call'], p['locator'], p['kind'],
                         p['class'], p['frequency'], p['description']]))
    else:
        assert g is None or (g['type'] == 'LineString' and len(g['coordinates']) == 2)
        where = ['-'] * 4 if g is None else [repr(c) for pt in g['coordinates'] for c in pt]
        print('\t'.join(['L', str(p['from_number']), str(p['to_number']), p['from'], p['to'],
                         str(p['both_ways'])] + where))
)";

using test::Row;

class ExportTest : public test::DigiDbTest {
 protected:
  // Runs kestrel-export on digimap.dat of the scratch folder and gives the
  // reader's rows.
  std::vector<Row> Export(const std::vector<std::string>& args) {
    const test::RunResult r = test::RunToolInProcess(RunExportTool, args, dir_.Path());
    EXPECT_EQ(r.status, 0) << r.err;
    return test::PythonRows(Reader, r.out);
  }

  void ExpectPosition(const std::string& lon, const std::string& lat, int n) {
    EXPECT_NEAR(std::stod(lon), static_cast<double>(Net().Digis[n].Lon), 5e-7) << n;
    EXPECT_NEAR(std::stod(lat), static_cast<double>(Net().Digis[n].Lat), 5e-7) << n;
  }
};

TEST_F(ExportTest, SampleParsesAndHasTheLoadersPositionsAndOneLinePerPair) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  const std::vector<Row> rows = Export({"--links"});
  LoadDigis(Net(), "digimap.dat");
  BuildLinks(Net(), "digimap.dat");
  // The pairs of the link table in the order of their first link, and the
  // links listed both ways.
  std::vector<std::pair<int, int>> pairs;
  std::set<std::pair<int, int>> seen, listed;
  for (int k = 1; k <= Net().LinkCount; ++k) {
    const int a = Net().LinkFrom[k], b = Net().LinkTo[k];
    listed.emplace(a, b);
    if (a != b && seen.insert(std::minmax(a, b)).second) pairs.emplace_back(a, b);
  }
  EXPECT_EQ(pairs.size(), 936u) << "the sample's lines between digipeaters";
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Net().DigiCount) + pairs.size());
  for (int n = 1; n <= Net().DigiCount; ++n) {
    const Row& row = rows[n - 1];
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[0], "P");
    EXPECT_EQ(row[1], std::to_string(n));
    ExpectPosition(row[2], row[3], n);
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Row& row = rows[Net().DigiCount + i];
    const auto [a, b] = pairs[i];
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[0], "L");
    EXPECT_EQ(row[1], std::to_string(a));
    EXPECT_EQ(row[2], std::to_string(b));
    const bool both_ways = listed.count({b, a}) != 0;
    EXPECT_EQ(row[5], both_ways ? "True" : "False");
    ExpectPosition(row[6], row[7], a);
    ExpectPosition(row[8], row[9], b);
  }
}

TEST_F(ExportTest, PropertiesAreTrimmedUtf8AndLinksSayWhetherListedBack) {
  // 0x81 is u-umlaut and 0x94 o-umlaut in code page 437; the description
  // carries trailing blanks and a quote that JSON must escape.
  WriteDigimap(Lines({"DB0AAA  JN58SD   3  438.300   1 (DB0BBB),M\x81nchen \"Turm\"   ",
                      "DB0BBB  JO62QM   7  430.850   1 (DB0AAA,DB0CCC),K\x94ln",
                      "DB0CCC  FN20SD   5  145.275   1 (DB0CCC),x",
                      "DB0DDD  ZZ99XX   1  145.275   1 (),far away"}));
  LoadDigis(Net(), "digimap.dat");
  const std::vector<Row> rows = Export({"--links"});
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], (Row{"P", "1", rows[0][2], rows[0][3], "DB0AAA", "JN58SD", "3", "TheNet",
                          "438.300", "M\xC3\xBCnchen \"Turm\""}));
  ExpectPosition(rows[0][2], rows[0][3], 1);
  EXPECT_EQ(rows[1][7], "FlexNet");
  EXPECT_EQ(rows[1][9], "K\xC3\xB6ln");
  EXPECT_EQ(rows[2][6], "5");
  EXPECT_EQ(rows[2][7], "Other");
  // ZZ99XX lies beyond 180 degrees east and 90 north: no GeoJSON position.
  EXPECT_EQ(rows[3][2], "-");
  // The pair DB0AAA - DB0BBB once; DB0CCC does not list DB0BBB back, and
  // its link to itself joins no pair.
  EXPECT_EQ((Row(rows[4].begin(), rows[4].begin() + 6)), (Row{"L", "1", "2", "DB0AAA", "DB0BBB", "True"}));
  EXPECT_EQ((Row(rows[5].begin(), rows[5].begin() + 6)),
            (Row{"L", "2", "3", "DB0BBB", "DB0CCC", "False"}));
}

TEST_F(ExportTest, WithoutLinksOnlyPointsAndUnreadableFileGivesStatusTwo) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  LoadDigis(Net(), "digimap.dat");
  EXPECT_EQ(Export({}).size(), static_cast<std::size_t>(Net().DigiCount));
  const test::RunResult missing = test::RunProgram(KESTREL_EXPORT_EXE, {"absent.dat"}, dir_.Path());
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("kestrel-export: absent.dat cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
