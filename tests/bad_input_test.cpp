// What a hand-kept digimap.dat may hold and what the program makes of it: one
// row per kind of bad input, each loaded, linked and read back with both
// reading patterns, and the positions of bad locators drawn in every view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/locator.h"
#include "digidb/route.h"
#include "digidb_fixture.h"
#include "map/markers.h"
#include "map/view.h"
#include "map_fixture.h"
#include "runtime/textfile.h"

namespace kestrel::test {
namespace {

// The number of entries the file rules give: a carriage return ends a line
// (with one line feed behind it), the file ends at the first Ctrl-Z, a last
// line without a line end still counts, an empty file is one entry, and
// lines beyond the table's capacity are not read.
int ExpectedCount(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\x1a'));
  int ends = 0;
  std::size_t tail = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    ++ends;
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    tail = i + 1;
  }
  return std::clamp(ends + (tail < text.size() ? 1 : 0), 1, static_cast<int>(MaxDigis));
}

// Deterministic bytes over the whole range except Ctrl-Z.
std::string Garbage(std::size_t size, std::uint32_t seed) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1664525u + 1013904223u;
    char c = static_cast<char>(seed >> 24);
    if (c == '\x1a') c = 'Z';
    bytes += c;
  }
  return bytes;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A line in the column layout with the given call and locator and `rest`
// from column 33 on.
std::string Row(const std::string& call, const std::string& locator, const std::string& rest) {
  return Padded(call, 7) + " " + Padded(locator, 7) + "  3  438.300   1 " + rest;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string Numbered(int n) { return "L" + std::to_string(n); }

struct BadFile {
  const char* name;
  std::string bytes;
  std::function<void()> check;  // the row's own outcome, after loading and linking
};

std::vector<BadFile> BadFiles() {
  std::vector<BadFile> rows;

  rows.push_back({"BinaryGarbage", Garbage(20000, 7) + "\x1a" + Garbage(2000, 8), [] {
                    EXPECT_GT(DigiCount, 10);  // the carriage returns in it still end lines
                  }});

  rows.push_back({"NulBytes",
                  CrLf({std::string("DB0\0\0\0\0", 7) + " JO62QM   3  438.300   1 (DB0BBB),a" + '\0' + "b",
                        Row("DB0BBB", "JO62QN", std::string("(DB0\0\0\0),b", 10))}),
                  [] {
                    EXPECT_EQ(Digis[1].Call, std::string("DB0\0\0\0\0", 7));
                    EXPECT_EQ(Digis[1].Locator, "JO62QM ");
                    // A NUL is an ordinary character, in calls and in link names.
                    ASSERT_EQ(LinkCount, 2);
                    EXPECT_EQ(LinkTo[1], 2);
                    EXPECT_EQ(LinkTo[2], 1);
                  }});

  rows.push_back({"HundredThousandCharacterLine",
                  CrLf({Row("DB0LNG", "JO62QM", std::string(99960, 'x') + "(DB0BBB),far"),
                        Row("DB0BBB", "JO62QN", "(DB0LNG),near")}),
                  [] {
                    EXPECT_EQ(Digis[2].Call, "DB0BBB ");
                    // The first line's list lies beyond the 255th character.
                    ASSERT_EQ(LinkCount, 1);
                    EXPECT_EQ(LinkFrom[1], 2);
                    EXPECT_EQ(LinkTo[1], 1);
                  }});

  {
    std::vector<std::string> lines;
    for (int n = 1; n <= 1200; ++n) lines.push_back(Row(Numbered(n), "JO62QM", "(L1),"));
    rows.push_back({"TwelveHundredLines", CrLf(lines), [] {
                      EXPECT_EQ(Digis[MaxDigis].Call, "L1000  ");
                      // Lines 1001 to 1200 are read by no one.
                      EXPECT_EQ(LinkCount, MaxDigis);
                      EXPECT_EQ(LinkFrom[LinkCount], MaxDigis);
                    }});
  }

  {
    std::vector<std::string> lines;
    for (int n = 1; n <= 1000; ++n) {
      lines.push_back(Row(Numbered(n), "JO62QM",
                          "(" + Numbered(n % 1000 + 1) + "," + Numbered((n + 1) % 1000 + 1) + "," +
                              Numbered((n + 2) % 1000 + 1) + "),"));
    }
    rows.push_back({"LinksBeyondTwoThousand", CrLf(lines), [] {
                      ASSERT_EQ(LinkCount, MaxLinks);
                      // Link 2000 is line 667's second entry; everything later is ignored.
                      EXPECT_EQ(LinkFrom[MaxLinks], 667);
                      EXPECT_EQ(LinkTo[MaxLinks], 669);
                      EXPECT_TRUE(FindRoute(1, 667));
                      EXPECT_FALSE(FindRoute(1, 670));  // only reachable over ignored links
                    }});
  }

  rows.push_back({"BrokenLinkLists",
                  CrLf({Row("DB0AAA", "JO62QM", "(DB0BBB,DB0CCC no end"),
                        Row("DB0BBB", "JO62QN", ")DB0AAA(,closing first"),
                        Row("DB0CCC", "JO62RN", "DB0AAA),no opening"),
                        Row("DB0DDD", "JO62RN", "(DB0AAA),whole")}),
                  [] {
                    // Only the whole list gives a link.
                    ASSERT_EQ(LinkCount, 1);
                    EXPECT_EQ(LinkFrom[1], 4);
                    EXPECT_EQ(LinkTo[1], 1);
                  }});

  rows.push_back({"LowerCaseCalls",
                  CrLf({Row("db0aaa", "jo62qm", "(DB0BBB),"), Row("DB0BBB", "JO62QN", "(db0aaa),")}),
                  [] {
                    // The table keeps the call as written; link names match either way.
                    EXPECT_EQ(Digis[1].Call, "db0aaa ");
                    EXPECT_EQ(static_cast<long double>(Digis[1].Lon),
                              static_cast<long double>(Digis[2].Lon));
                    ASSERT_EQ(LinkCount, 2);
                    EXPECT_EQ(LinkTo[1], 2);
                    EXPECT_EQ(LinkTo[2], 1);
                  }});

  rows.push_back({"CtrlZMidFile",
                  Row("DB0AAA", "JO62QM", "(DB0BBB),a") + "\r\nDB0B\x1a" + "BB  JO62QN\r\n" +
                      Row("DB0CCC", "JO62RN", "(DB0AAA),"),
                  [] {
                    EXPECT_EQ(Digis[2].Call, "DB0B");
                    EXPECT_EQ(LinkCount, 0);
                  }});

  return rows;
}

// Test names carry the row's name; this keeps GoogleTest from listing the
// row's bytes as well.
void PrintTo(const BadFile& row, std::ostream* os) { *os << row.name; }

// Widths as the layout gives them, and never a line end or Ctrl-Z inside.
void ExpectCleanField(const std::string& field, std::size_t width) {
  EXPECT_LE(field.size(), width);
  EXPECT_EQ(field.find('\r'), std::string::npos);
  EXPECT_EQ(field.find('\x1a'), std::string::npos);
}

class BadFileTest : public DigiDbTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, LoadsLinksAndReadsInStep) {
  const BadFile& row = GetParam();
  WriteDigimap(row.bytes);
  LoadDigis();
  BuildLinks();
  ASSERT_EQ(DigiCount, ExpectedCount(row.bytes));
  for (int n = 1; n <= DigiCount; ++n) {
    ExpectCleanField(Digis[n].Call, 7);
    ExpectCleanField(Digis[n].Locator, 7);
    ExpectCleanField(Digis[n].Kind, 2);
    ExpectCleanField(Digis[n].Frequency, 8);
  }
  for (int k = 1; k <= LinkCount; ++k) {
    ASSERT_TRUE(LinkFrom[k] >= 1 && LinkFrom[k] <= DigiCount && LinkTo[k] >= 1 &&
                LinkTo[k] <= DigiCount);
    ASSERT_TRUE(k == 1 || LinkFrom[k - 1] <= LinkFrom[k]);
  }
  // Both reading patterns see line n as entry n.
  TextFile fields;
  fields.Open(DigiFileName, "test");
  TextFile lines;
  lines.Open(DigiFileName, "test");
  for (int n = 1; n <= DigiCount; ++n) {
    const DigiFieldsWithExtra f = ReadDigiFieldsWithExtra(fields);
    ASSERT_EQ(f.Fields.Call, Digis[n].Call) << "entry " << n;
    ASSERT_EQ(f.Fields.Frequency, Digis[n].Frequency) << "entry " << n;
    const std::string line = ReadDigiLine(lines);
    ASSERT_LE(line.size(), 255u);
    ASSERT_EQ(LineCallPart(line), Digis[n].Call) << "entry " << n;
  }
  fields.Close();
  lines.Close();
  row.check();
}

INSTANTIATE_TEST_SUITE_P(Rows, BadFileTest, ::testing::ValuesIn(BadFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           return std::string(info.param.name);
                         });

// Positions of bad locators in every view: far-off positions draw nothing on
// the map, and a line towards one leaves the map in the true direction.
class BadPositionTest : public MapScreenTest {
 protected:
  static void AddLocator(const std::string& locator) {
    Digipeater& d = Digis[++DigiCount];
    d.Call = "DB0X" + std::to_string(DigiCount);
    d.Kind = " 3";
    d.Locator = locator;
    LocatorToLonLat(locator, d.Lon, d.Lat);
  }

  static void ClearScreen() {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), false);
    ClearViewPort();
    SetMapViewPort(false);
  }

  // Pixels of `colour` in the map rectangle left of the number field.
  static std::vector<std::pair<int, int>> MapPixels(std::uint8_t colour) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y <= ScreenLayout.MapBottom; ++y) {
      for (int x = 0; x < ScreenLayout.MapRight; ++x) {
        if (At(x, y) == colour) found.emplace_back(x, y);
      }
    }
    return found;
  }
};

TEST_F(BadPositionTest, LocatorsFarOffTheMapAreDrawnNowhere) {
  const std::vector<std::string> far_off = {
      "ZZ99ZZ",              // letters beyond R and X
      "5O62QM",              // a digit at a letter position
      "JO 2QM",              // a blank at a digit position: 480 degrees further east
      "       ",             // all blanks
      "\xff\xff\xff\xff\xff\xff",  // projects beyond the 16-bit range in every view
  };
  for (const std::string& locator : far_off) AddLocator(locator);
  AddLocator("");  // (-180, -90), far south-west
  for (char key : {'0', '1', '2', '3', '4', '5'}) {
    SetView(ViewRowForKey(key));
    ClearScreen();
    for (int n = 1; n <= DigiCount; ++n) {
      DrawDigi(static_cast<std::int16_t>(n));
      // The first five lie east or north-east of every view, so hops among
      // them stay off the map too.
      for (int m = 1; m <= 5 && n <= 5; ++m) {
        DrawHop(static_cast<std::int16_t>(n), static_cast<std::int16_t>(m));
      }
    }
    for (std::uint8_t colour = 1; colour <= 15; ++colour) {
      EXPECT_TRUE(MapPixels(colour).empty()) << "view " << key << ", colour " << int(colour);
    }
  }
}

TEST_F(BadPositionTest, LinesTowardsFarPositionsLeaveInTheirDirection) {
  AddLocator("JO62QM");                     // on the map in the Europe view
  AddLocator("JO 2QM");                     // due east, 480 degrees away
  AddLocator("\xff\xff\xff\xff\xff\xff");   // far north-east, beyond the 16-bit range
  AddLocator("");                           // (-180, -90): far south-west
  SetView(ViewRowForKey('0'));
  const int x0 = ProjectX(Digis[1].Lon);
  const int y0 = ProjectY(Digis[1].Lat);
  struct Case {
    std::int16_t to;
    int sx, sy;  // the signs x - x0 and y - y0 may take
  } cases[] = {{2, 1, 0}, {3, 1, -1}, {4, -1, 1}};
  for (const Case& c : cases) {
    ClearScreen();
    DrawHop(1, c.to);
    const auto pixels = MapPixels(static_cast<std::uint8_t>(ScreenLayout.ColRoute));
    ASSERT_FALSE(pixels.empty()) << "hop to " << c.to;
    for (const auto& [x, y] : pixels) {
      EXPECT_TRUE(c.sx > 0 ? x >= x0 : x <= x0) << "hop to " << c.to << " at " << x << "," << y;
      if (c.sy == 0) {
        EXPECT_LE(std::abs(y - y0), 1) << "hop to " << c.to << " at " << x << "," << y;
      } else {
        EXPECT_TRUE(c.sy > 0 ? y >= y0 : y <= y0) << "hop to " << c.to << " at " << x << "," << y;
      }
    }
  }
}

TEST(BadLocator, FewerThanSixCharactersFillWithBaseCharacters) {
  struct Case {
    const char* shorter;
    const char* filled;
  } cases[] = {{"JO6", "JO60AA"}, {"JO62Q", "JO62QA"}, {"", "AA00AA"}};
  for (const Case& c : cases) {
    Real lon, lat, want_lon, want_lat;
    LocatorToLonLat(c.shorter, lon, lat);
    LocatorToLonLat(c.filled, want_lon, want_lat);
    EXPECT_EQ(static_cast<long double>(lon), static_cast<long double>(want_lon)) << c.shorter;
    EXPECT_EQ(static_cast<long double>(lat), static_cast<long double>(want_lat)) << c.shorter;
  }
}

}  // namespace
}  // namespace kestrel::test
