// F8 with --extras: the last route as a table over the map, paged, and the
// map put back pixel for pixel; the plain answer when there is no route yet.
#include <cstdio>
#include <utility>

#include "app/extras.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/scancodes.h"
#include "queries/lastroute.h"
#include "queries/routelist.h"
#include "query_fixture.h"
#include "reference_image.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

// K01 to K45 in a chain, zigzagging over the Europe view: the route from the
// first to the last has 45 rows, more than one page holds.
std::string Chain() {
  std::string chain;
  for (int i = 1; i <= 45; ++i) {
    char call[8], next[8], locator[8];
    std::snprintf(call, sizeof call, "K%02d", i);
    std::snprintf(next, sizeof next, "K%02d", i + 1);
    std::snprintf(locator, sizeof locator, "JN%d%dMM", (i / 5) % 2 == 0 ? i % 5 * 2 : 9 - i % 5 * 2,
                  i / 5);
    chain += DigiLine(call, locator, i < 45 ? next : "", "", i % 2 ? " 3" : " 2",
                      i % 3 ? " 438.300" : " 144.800");
  }
  return chain;
}

TEST(RouteList, PagesOverTheMapAndPutsItBackExactly) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), Chain()));
  // F8 by a click on its panel line. PgUp on the first page and PgDn on the
  // last keep the page shown; Esc, and a second time Enter, put the map back.
  const RunResult run =
      RunHeadless(dir.Path(),
                  "key Enter\nkey F2\nkey F6\ntype k01\nkey Enter\ntype k45\nkey Enter\n"
                  "shot before.png\nclick 520 123\nshot page1.png\nkey PgUp\nshot first_pgup.png\n"
                  "key PgDn\nshot page2.png\nkey PgDn\nshot last_pgdn.png\nkey PgUp\n"
                  "shot page1_again.png\nkey Esc\nshot after_esc.png\n"
                  "key F8\nkey PgDn\nkey PgDn\nkey Enter\nshot after_enter.png\nkey F10\n",
                  {"--extras"});
  ASSERT_EQ(0, run.status) << run.err;
  const IndexedImage before = ReadIndexedPng(dir.File("before.png"));
  ASSERT_TRUE(before.ok);
  EXPECT_TRUE(MatchesReferenceImage("extras_routelist_1", ReadIndexedPng(dir.File("page1.png"))));
  EXPECT_TRUE(MatchesReferenceImage("extras_routelist_2", ReadIndexedPng(dir.File("page2.png"))));
  const std::pair<const char*, const char*> same[] = {{"page1.png", "first_pgup.png"},
                                                      {"page1.png", "page1_again.png"},
                                                      {"page2.png", "last_pgdn.png"},
                                                      {"before.png", "after_esc.png"},
                                                      {"before.png", "after_enter.png"}};
  for (const auto& [expected, shot] : same) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(ReadIndexedPng(dir.File(expected)).pixels, ReadIndexedPng(dir.File(shot)).pixels);
  }
}

class RouteListTest : public QueryScreen {};

TEST_F(RouteListTest, NoRouteYetIsSaidOnTheStatusLine) {
  LoadNetwork(Chain());
  ShowRouteList();
  ExpectStatusLine({{1, "Keine Route: zuerst F6=Autorouting"}});
}

TEST_F(RouteListTest, TheDrawingColourIsTheCallersAgainAfterwards) {
  LoadNetwork(Chain());
  LastRoute.clear();
  for (std::int16_t n = 1; n <= 45; ++n) LastRoute.push_back(n);
  for (const std::vector<std::uint8_t>& keys :
       {std::vector<std::uint8_t>{27}, std::vector<std::uint8_t>{0, ScanPgDn, 27}}) {
    SetColor(5);
    for (std::uint8_t key : keys) PushKeyCode(key);
    ShowRouteList();
    EXPECT_EQ(GetColor(), 5) << keys.size() << " keys";
  }
}

}  // namespace
}  // namespace kestrel::test
