// kestrel-export --kml run as a child process; the document is parsed by
// Python's XML parser and its folders, styles and placemarks compared with
// what the program's own loader and link builder hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/markers.h"
#include "digidb/bands.h"
#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/kinds.h"
#include "digidb/links.h"
#include "digidb_fixture.h"
#include "python_rows.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Parses the KML file argv[1] (every element in the KML 2.2 namespace) and
// prints: "S id colour icon" per style; "F folder count" per folder; "P
// folder call styleUrl number lon,lat|- description" per digipeater and "L
// name description coordinates" per link, tab-separated. Asserts that
// folders hold placemarks only and every styleUrl names a style of the
// document.
constexpr const char* Reader = R"(
import sys, xml.etree.ElementTree as ET
ns = '{http://www.opengis.net/kml/2.2}'
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == ns + 'kml'
doc = root.find(ns + 'Document')
assert doc.findall(ns + 'Placemark') == []
def text(e, tag):
    found = e.find(ns + tag)
    return '' if found is None or found.text is None else found.text
styles = []
for s in doc.findall(ns + 'Style'):
    styles.append(s.get('id'))
    icon = s.find(ns + 'IconStyle')
    if icon is None:
        print('\t'.join(['S', s.get('id'), text(s.find(ns + 'LineStyle'), 'color'), '-']))
    else:
        print('\t'.join(['S', s.get('id'), text(icon, 'color'), text(icon.find(ns + 'Icon'), 'href')]))
for folder in doc.findall(ns + 'Folder'):
    name = text(folder, 'name')
    assert folder.findall(ns + 'Folder') == []
    marks = folder.findall(ns + 'Placemark')
    print('\t'.join(['F', name, str(len(marks))]))
    for p in marks:
        style = text(p, 'styleUrl')
        assert style[0] == '#' and style[1:] in styles, style
        if name == 'Links':
            assert style == '#link'
            print('\t'.join(['L', text(p, 'name'), text(p, 'description'), p.find(ns + 'LineString/' + ns + 'coordinates').text]))
            continue
        data = {d.get('name'): text(d, 'value') for d in p.iter(ns + 'Data')}
        point = p.find(ns + 'Point/' + ns + 'coordinates')
        print('\t'.join(['P', name, text(p, 'name'), style, data['number'], '-' if point is None else point.text,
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

// The style id and folder name of a digipeater's class.
std::string StyleId(KindClass c) {
  std::string id(KindClassName(c));
  for (char& ch : id) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return id;
}

TEST_F(ExportKmlTest, SampleHasAFolderPerClassAndBandAPlacemarkPerDigipeaterAndALinePerPair) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  const std::vector<Row> rows = Export();
  LoadDigis(Net(), "digimap.dat");
  BuildLinks(Net(), "digimap.dat");
  std::set<std::pair<int, int>> pairs;
  for (int k = 1; k <= Net().LinkCount; ++k) {
    if (Net().LinkFrom[k] != Net().LinkTo[k])
      pairs.insert(std::minmax<int>(Net().LinkFrom[k], Net().LinkTo[k]));
  }
  // The folders are the classes and bands the digipeaters have, none empty,
  // none named twice, and each holds the digipeaters of its class and band.
  std::map<std::string, int> expected_folders;
  for (int n = 1; n <= Net().DigiCount; ++n) {
    ++expected_folders[std::string(KindClassName(ClassOfKind(Net().Digis[n].Kind))) + ", " +
                       BandOf(Net().Digis[n].Frequency).Name];
  }
  expected_folders["Links"] = static_cast<int>(pairs.size());
  std::map<std::string, int> folders;
  for (const Row& row : OfType(rows, "F")) {
    EXPECT_TRUE(folders.emplace(row[1], std::stoi(row[2])).second) << row[1] << " twice";
    EXPECT_EQ(row[1].find("kind"), std::string::npos) << row[1];
  }
  EXPECT_EQ(folders, expected_folders);
  EXPECT_EQ(folders.size(), 8u);  // 7 of classes and bands, then the links
  EXPECT_EQ(OfType(rows, "F")[0], (Row{"F", "TheNet, 70 cm", OfType(rows, "F")[0][2]}));

  const std::vector<Row> digis = OfType(rows, "P");
  EXPECT_EQ(digis.size(), static_cast<std::size_t>(Net().DigiCount));
  EXPECT_EQ(OfType(rows, "L").size(), pairs.size());
  std::set<std::string> numbers;
  for (const Row& row : digis) {
    const int n = std::stoi(row[4]);
    numbers.insert(row[4]);
    const KindClass c = ClassOfKind(Net().Digis[n].Kind);
    EXPECT_EQ(row[1], std::string(KindClassName(c)) + ", " + BandOf(Net().Digis[n].Frequency).Name);
    EXPECT_EQ(row[2], TrimTrailingBlanks(Net().Digis[n].Call));
    EXPECT_EQ(row[3], "#" + StyleId(c));
    const std::size_t comma = row[5].find(',');
    ASSERT_NE(comma, std::string::npos) << row[5];
    EXPECT_NEAR(std::stod(row[5].substr(0, comma)), static_cast<double>(Net().Digis[n].Lon), 5e-7);
    EXPECT_NEAR(std::stod(row[5].substr(comma + 1)), static_cast<double>(Net().Digis[n].Lat), 5e-7);
  }
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(Net().DigiCount));
}

TEST_F(ExportKmlTest, AStylePerClassInTheChartsColoursWithAnIconOfItsOwn) {
  // One digipeater without links: one folder, no empty Links folder.
  WriteDigimap(Lines({Line("DB0AAA", "(),x")}));
  const std::vector<Row> rows = Export();
  EXPECT_EQ(OfType(rows, "F"), (std::vector<Row>{{"F", "TheNet, 70 cm", "1"}}));
  const std::vector<Row> styles = OfType(rows, "S");
  ASSERT_EQ(styles.size(), 5u);  // four classes and the links
  std::set<std::string> icons;
  for (std::size_t i = 0; i < 4; ++i) {
    const KindClass c = static_cast<KindClass>(i);
    SCOPED_TRACE(KindClassName(c));
    EXPECT_EQ(styles[i][1], StyleId(c));
    // KML's aabbggrr against the chart's fill, a byte per channel.
    const Colour fill = KindColour(c);
    char expected[16];
    std::snprintf(
        expected, sizeof expected, "ff%02x%02x%02x", static_cast<int>(std::lround(fill.B * 255)),
        static_cast<int>(std::lround(fill.G * 255)), static_cast<int>(std::lround(fill.R * 255)));
    EXPECT_EQ(styles[i][2], expected);
    EXPECT_EQ(styles[i][3].rfind("http://maps.google.com/mapfiles/kml/shapes/", 0), 0u)
        << styles[i][3];
    icons.insert(styles[i][3]);
  }
  EXPECT_EQ(icons.size(), 4u) << "a shape per class";
  EXPECT_EQ(styles[4][1], "link");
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
  EXPECT_EQ(OfType(rows, "F"), (std::vector<Row>{{"F", "TheNet, 70 cm", "1"},
                                                 {"F", "FlexNet, 2 m", "1"},
                                                 {"F", "Other, 2 m", "1"},
                                                 {"F", "Other, no frequency", "1"},
                                                 {"F", "Links", "2"}}));
  const std::vector<Row> digis = OfType(rows, "P");
  ASSERT_EQ(digis.size(), 4u);
  EXPECT_EQ(digis[0], (Row{"P", "TheNet, 70 cm", "DB0AAA", "#thenet", "1", "11.541667,48.145833",
                           "M\xC3\xBCnchen <Turm> & \"Co\""}));
  EXPECT_EQ(digis[1], (Row{"P", "FlexNet, 2 m", "DB0CCC", "#flexnet", "3", "-", "far away"}));
  EXPECT_EQ(digis[2][3], "#other");
  EXPECT_EQ(digis[3][3], "#other");
  EXPECT_EQ(OfType(rows, "L"), (std::vector<Row>{{"L", "DB0AAA \xE2\x80\x93 DB0BBB", "both ways",
                                                  "11.541667,48.145833 13.375000,52.520833"},
                                                 {"L", "DB0DDD \xE2\x80\x93 DB0AAA", "listed by DB0DDD only",
                                                  "13.375000,52.520833 11.541667,48.145833"}}));
}

}  // namespace
}  // namespace kestrel
