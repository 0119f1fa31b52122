// kestrel-export --kml run as a child process; the document is parsed by
// Python's XML parser and its folders, styles and placemarks compared with
// what the program's own loader and link builder hold.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb_fixture.h"
#include "machine/palette.h"
#include "python_rows.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Parses the KML file argv[1] (every element in the KML 2.2 namespace) and
// prints: "S id" per style; "F kind-folder" and "B kind-folder band-folder
// count" per folder; "P call styleUrl number lon,lat|- description" per
// digipeater and "L name description coordinates" per link, tab-separated.
// Asserts that every styleUrl names a style of the document.
constexpr const char* Reader = R"(
import sys, xml.etree.ElementTree as ET
ns = '{http://www.opengis.net/kml/2.2}'
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == ns + 'kml'
doc = root.find(ns + 'Document')
styles = [s.get('id') for s in doc.findall(ns + 'Style')]
for s in styles: print('S\t' + s)
def text(e, tag):
    found = e.find(ns + tag)
    return '' if found is None or found.text is None else found.text
for kind in doc.findall(ns + 'Folder'):
    name = text(kind, 'name')
    if name == 'Links':
        for p in kind.findall(ns + 'Placemark'):
            assert p.find(ns + 'styleUrl').text == '#link'
            print('\t'.join(['L', text(p, 'name'), text(p, 'description'), p.find(ns + 'LineString/' + ns + 'coordinates').text]))
        continue
    print('F\t' + name)
    assert kind.findall(ns + 'Placemark') == []
    for band in kind.findall(ns + 'Folder'):
        marks = band.findall(ns + 'Placemark')
        print('\t'.join(['B', name, text(band, 'name'), str(len(marks))]))
        for p in marks:
            style = text(p, 'styleUrl')
            assert style[0] == '#' and style[1:] in styles, style
            data = {d.get('name'): text(d, 'value') for d in p.iter(ns + 'Data')}
            point = p.find(ns + 'Point/' + ns + 'coordinates')
            print('\t'.join(['P', text(p, 'name'), style, data['number'], '-' if point is None else point.text,
                             text(p, 'description')]))
)";

using test::Row;

class ExportKmlTest : public test::DigiDbTest {
 protected:
  std::vector<Row> Export() {
    const test::RunResult r = test::RunProgram(KESTREL_EXPORT_EXE, {"--kml"}, dir_.Path());
    EXPECT_EQ(r.status, 0) << r.err;
    return test::PythonRows(Reader, r.out);
  }

  std::vector<Row> OfType(const std::vector<Row>& rows, const std::string& type) {
    std::vector<Row> out;
    for (const Row& row : rows) {
      if (row[0] == type) out.push_back(row);
    }
    return out;
  }
};

TEST_F(ExportKmlTest, SampleHasAFolderPerKindAndBandAPlacemarkPerDigipeaterAndALinePerPair) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  const std::vector<Row> rows = Export();
  LoadDigis(Net(), "digimap.dat");
  BuildLinks(Net(), "digimap.dat");
  std::set<std::pair<int, int>> pairs;
  for (int k = 1; k <= Net().LinkCount; ++k)
    pairs.insert(std::minmax<int>(Net().LinkFrom[k], Net().LinkTo[k]));

  const std::vector<Row> digis = OfType(rows, "P");
  EXPECT_EQ(digis.size(), static_cast<std::size_t>(Net().DigiCount));
  EXPECT_EQ(OfType(rows, "L").size(), pairs.size());
  // The sample uses all eight kinds; kinds 2 and 8 are mailboxes on 2 m, the
  // others are on 70 cm and 23 cm.
  EXPECT_EQ(OfType(rows, "F").size(), 8u);
  EXPECT_EQ(OfType(rows, "B").size(), 14u);
  EXPECT_EQ(OfType(rows, "S").size(), 10u);  // eight kinds, the other kinds, the links
  EXPECT_EQ(OfType(rows, "B")[0], (Row{"B", "Kind 0 (Other)", "70 cm, kind 0", OfType(rows, "B")[0][3]}));
  std::set<std::string> numbers;
  for (const Row& row : digis) {
    const int n = std::stoi(row[3]);
    numbers.insert(row[3]);
    EXPECT_EQ(row[1], TrimTrailingBlanks(Net().Digis[n].Call));
    EXPECT_EQ(row[2], "#kind-" + Net().Digis[n].Kind.substr(1));
    const std::size_t comma = row[4].find(',');
    ASSERT_NE(comma, std::string::npos) << row[4];
    EXPECT_NEAR(std::stod(row[4].substr(0, comma)), static_cast<double>(Net().Digis[n].Lon), 5e-7);
    EXPECT_NEAR(std::stod(row[4].substr(comma + 1)), static_cast<double>(Net().Digis[n].Lat), 5e-7);
  }
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(Net().DigiCount));
}

// "style-id colour" per icon and line style of the KML file argv[1].
constexpr const char* StyleColours = R"(
import sys, xml.etree.ElementTree as ET
ns = '{http://www.opengis.net/kml/2.2}'
for s in ET.parse(sys.argv[1]).getroot().iter(ns + 'Style'):
    for c in s.iter(ns + 'color'):
        print(s.get('id') + '\t' + c.text)
)";

TEST_F(ExportKmlTest, StyleColoursAreTheMapsPaletteInKmlsOrder) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  const test::RunResult r = test::RunProgram(KESTREL_EXPORT_EXE, {"--kml"}, dir_.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The map's colour numbers: TheNet and FlexNet light red, BBS light green,
  // other kinds light cyan; the links yellow.
  const std::map<std::string, int> colour_of = {
      {"kind-0", 11}, {"kind-1", 12}, {"kind-2", 10}, {"kind-3", 12},     {"kind-4", 11},
      {"kind-6", 11}, {"kind-7", 12}, {"kind-8", 10}, {"kind-other", 11}, {"link", 14}};
  std::set<std::string> seen;
  for (const Row& row : test::PythonRows(StyleColours, r.out)) {
    ASSERT_EQ(row.size(), 2u);
    ASSERT_TRUE(colour_of.contains(row[0])) << row[0];
    seen.insert(row[0]);
    // aabbggrr: opaque, blue first, red last.
    const std::string& kml = row[1];
    ASSERT_EQ(kml.size(), 8u) << kml;
    const PaletteRgb& rgb = StandardPalette[colour_of.at(row[0])];
    EXPECT_EQ(kml.substr(0, 2), "ff") << row[0];
    EXPECT_EQ(std::stoi(kml.substr(2, 2), nullptr, 16), rgb.b) << row[0] << " " << kml;
    EXPECT_EQ(std::stoi(kml.substr(4, 2), nullptr, 16), rgb.g) << row[0] << " " << kml;
    EXPECT_EQ(std::stoi(kml.substr(6, 2), nullptr, 16), rgb.r) << row[0] << " " << kml;
  }
  EXPECT_EQ(seen.size(), colour_of.size());
}

TEST_F(ExportKmlTest, TextsAreEscapedAndOddEntriesFindTheirFolders) {
  // Line 2's kind is outside the table and its frequency no number; line 3
  // lies off the earth; line 4 has no kind. Line 1 lists line 2 twice and
  // itself; only line 2 lists line 1 back; line 3 gets no line.
  WriteDigimap(Lines({"DB0AAA  JN58SD   3  438.300   1 (DB0BBB,DB0BBB,DB0AAA,DB0CCC),M\x81nchen <Turm> & \"Co\"",
                      "DB0BBB  JO62QM   5  unknown   1 (DB0AAA),x",
                      "DB0CCC  ZZ99XX   1  145.275   1 (DB0AAA),far away",
                      "DB0DDD  JO62QM      144.800   1 (DB0AAA),"}));
  const std::vector<Row> rows = Export();
  EXPECT_EQ(OfType(rows, "B"), (std::vector<Row>{{"B", "Kind 1 (FlexNet)", "2 m, kind 1", "1"},
                                                 {"B", "Kind 3 (TheNet)", "70 cm, kind 3", "1"},
                                                 {"B", "Kind 5 (Other)", "no frequency, kind 5", "1"},
                                                 {"B", "No kind (Other)", "2 m, no kind", "1"}}));
  const std::vector<Row> digis = OfType(rows, "P");
  ASSERT_EQ(digis.size(), 4u);
  EXPECT_EQ(digis[0], (Row{"P", "DB0CCC", "#kind-1", "3", "-", "far away"}));
  EXPECT_EQ(digis[1], (Row{"P", "DB0AAA", "#kind-3", "1", "11.541667,48.145833", "M\xC3\xBCnchen <Turm> & \"Co\""}));
  EXPECT_EQ(digis[2][2], "#kind-other");
  EXPECT_EQ(digis[3][2], "#kind-other");
  EXPECT_EQ(OfType(rows, "L"), (std::vector<Row>{{"L", "DB0AAA \xE2\x80\x93 DB0BBB", "both ways",
                                                  "11.541667,48.145833 13.375000,52.520833"},
                                                 {"L", "DB0DDD \xE2\x80\x93 DB0AAA", "listed by DB0DDD only",
                                                  "13.375000,52.520833 11.541667,48.145833"}}));
}

}  // namespace
}  // namespace kestrel
