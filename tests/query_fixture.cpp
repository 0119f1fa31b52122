// The query tests' screen and network fixture (see query_fixture.h).
#include "query_fixture.h"

#include <unistd.h>

#include <cstdlib>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "map/markers.h"
#include "map/view.h"
#include "machine/graphics.h"
#include "hosts/host_headless.h"
#include "machine/keyboard.h"
#include "queries/autorouting.h"
#include "screen/layout.h"

namespace kestrel::test {

namespace {

// Sets up a small network on the memory screen and judges the queries by the pixels they leave.
// DigiLine builds the list file's lines, LoadNetwork writes them, prepares the map and fills the
// tables, and Type queues the input a query will read. Afterwards Marked and LineDrawn look for
// circles and lines at positions projected from the tables, so they depend on the view that is set
// at that moment.
std::string Padded(const std::string& text, std::size_t width) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}

void SetMapViewPort(bool clip) {
  SetViewPort(ScreenLayout.MapLeft, ScreenLayout.MapTop, ScreenLayout.MapRight,
              ScreenLayout.MapBottom, clip);
}

}  // namespace

std::string DigiLine(const std::string& call, const std::string& locator,
                     const std::string& links, const std::string& description,
                     const std::string& kind, const std::string& frequency) {
  // Call and locator are padded or cut to seven characters, so the kind begins in column 17 and
  // the frequency in column 20, provided the kind is two characters wide.
  return Padded(call, 7) + " " + Padded(locator, 7) + " " + kind + " " + frequency + "   1 (" +
         links + ")," + description + "\r\n";
}

void QueryScreen::LoadNetwork(const std::string& file_text) {
  // A failed ASSERT here leaves only LoadNetwork; the test body that called it carries on.
  ASSERT_TRUE(WriteFileBytes(Folder().File("digimap.dat"), file_text));
  SetView(ViewRowForKey('0'));
  SetMapViewPort(true);
  SetFillStyle(SolidFill, 2);
  // The fill spreads until it meets colour 15, and clipping is on meanwhile to hold it inside the
  // map.
  FloodFill(250, 230, 15);
  SetMapViewPort(false);
  LoadDigis();
  BuildLinks();
}

void QueryScreen::ReplaceFile(const std::string& file_text) {
  ASSERT_TRUE(WriteFileBytes(Folder().File("digimap.dat"), file_text));
}

void QueryScreen::RemoveFile() { ASSERT_EQ(0, unlink(Folder().File("digimap.dat").c_str())); }

void QueryScreen::Type(const std::string& text) {
  // The cast keeps characters above 127 from becoming negative key codes.
  for (char ch : text) PushKeyCode(static_cast<std::uint8_t>(ch));
  PushKeyCode(13);
}

std::int16_t QueryScreen::X(std::int16_t n) { return ProjectX(Digis[n].Lon); }
std::int16_t QueryScreen::Y(std::int16_t n) { return ProjectY(Digis[n].Lat); }

std::uint8_t QueryScreen::Pixel(int x, int y) { return FramePixels()[y * ScreenPixelsX + x]; }

// A line through the centre may cover one or two of the circle's compass
// points, never all four.
bool QueryScreen::Marked(std::int16_t n) {
  const std::uint16_t colour = KindColour(Digis[n].Kind);
  return Pixel(X(n) + 2, Y(n)) == colour || Pixel(X(n) - 2, Y(n)) == colour ||
         Pixel(X(n), Y(n) + 2) == colour || Pixel(X(n), Y(n) - 2) == colour;
}

bool QueryScreen::LineDrawn(std::int16_t a, std::int16_t b, std::uint8_t colour) {
  // The division drops halves, so ends at 100 and 201 give 150; the search one pixel around makes
  // up for that.
  const int mx = (X(a) + X(b)) / 2;
  const int my = (Y(a) + Y(b)) / 2;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (Pixel(mx + dx, my + dy) == colour) return true;
    }
  }
  return false;
}

std::vector<bool> QueryScreen::TextMask(int x1, int y1, int x2, int y2) {
  std::vector<bool> mask;
  // Row by row from the top left; the mask it is compared with must use the same order.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) mask.push_back(Pixel(x, y) == ScreenLayout.ColText);
  }
  return mask;
}

void QueryScreen::ExpectStatusLine(const PlacedTexts& texts) {
  const int y = ScreenLayout.StatusY;
  // Covers the full width down to the last pixel row, so stray text fails as well as missing text,
  // and an empty list demands a blank line.
  const std::vector<bool> actual = TextMask(0, y, ScreenPixelsX - 1, ScreenPixelsY - 1);
  const std::vector<bool> expected =
      FontTextMask(0, y, ScreenPixelsX - 1, ScreenPixelsY - 1, y, texts);
  std::string described;
  for (const auto& [x, text] : texts) described += std::to_string(x) + ":\"" + text + "\" ";
  EXPECT_EQ(expected, actual) << "status line differs from " << described;
}

}  // namespace kestrel::test
