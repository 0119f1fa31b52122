// Fewest-hop route search on hand-built link tables.
#include "digidb/route.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb_fixture.h"

namespace kestrel {
namespace {

using Route = std::vector<int>;

class FindRouteTest : public test::DigiDbTest {
 protected:
  // `links` must be grouped by their first number, as BuildLinks leaves them.
  static void SetNetwork(int digi_count, const std::vector<std::pair<int, int>>& links) {
    DigiCount = static_cast<std::int16_t>(digi_count);
    LinkCount = 0;
    for (const auto& [from, to] : links) {
      ++LinkCount;
      LinkFrom[LinkCount] = static_cast<std::int16_t>(from);
      LinkTo[LinkCount] = static_cast<std::int16_t>(to);
      LinkCost[LinkCount] = 1;
    }
  }

  // The route found, or an empty route when FindRoute reports none.
  static Route Search(int source, int destination) {
    if (!FindRoute(static_cast<std::int16_t>(source), static_cast<std::int16_t>(destination))) {
      EXPECT_EQ(RouteLength, NoRouteLength);
      return {};
    }
    return Route(RouteList.begin() + 1, RouteList.begin() + 1 + RouteLength);
  }

  // Links n -> n+1 for n = 1..length-1.
  static std::vector<std::pair<int, int>> Chain(int length) {
    std::vector<std::pair<int, int>> links;
    for (int n = 1; n < length; ++n) links.emplace_back(n, n + 1);
    return links;
  }
};

TEST_F(FindRouteTest, FindsTheFewestHopRouteTheWorkListPicks) {
  const struct {
    const char* name;
    int digis;
    std::vector<std::pair<int, int>> links;
    int source, destination;
    Route route;
  } cases[] = {
      // S=1 lists A=2 then B=3, both list D=4: B stands in front of A.
      {"later insert wins a tie", 4, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, 1, 4, {1, 3, 4}},
      // B is expanded first, but A (one hop) beats B's child E (two hops);
      // A's child D then stands in front of E.
      {"smaller distance beats the front",
       6,
       {{1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 6}},
       1,
       6,
       {1, 2, 4, 6}},
      {"single link", 2, {{1, 2}}, 1, 2, {1, 2}},
      {"backwards along a link", 2, {{2, 1}}, 2, 1, {2, 1}},
      {"source without links", 3, {{2, 1}, {2, 3}}, 1, 3, {}},
      {"source is destination", 2, {{1, 2}, {2, 1}}, 1, 1, {}},
      {"link only on the destination's line", 2, {{2, 1}}, 1, 2, {}},
      {"unreachable island", 4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}}, 1, 4, {}},
      {"dead end", 3, {{1, 2}, {3, 2}}, 1, 3, {}},
      {"duplicates and self-links",
       3,
       {{1, 1}, {1, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 3}, {2, 3}, {3, 3}},
       1,
       3,
       {1, 2, 3}},
      {"shortcut over a longer way", 5, {{1, 2}, {1, 5}, {2, 3}, {3, 4}, {4, 5}}, 1, 5, {1, 5}},
      {"source 0", 2, {{1, 2}}, 0, 2, {}},
      {"destination beyond DigiCount", 2, {{1, 2}, {2, 3}}, 1, 3, {}},
      {"negative source", 2, {{1, 2}}, -1, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetNetwork(c.digis, c.links);
    EXPECT_EQ(Search(c.source, c.destination), c.route);
  }
}

TEST_F(FindRouteTest, LongChainsGiveTheirFullLength) {
  for (int length : {49, 50, int{MaxDigis}}) {
    SCOPED_TRACE(length);
    SetNetwork(length, Chain(length));
    const Route route = Search(1, length);
    ASSERT_EQ(static_cast<int>(route.size()), length);
    EXPECT_EQ(RouteLength, length);
    for (int i = 0; i < length; ++i) EXPECT_EQ(route[i], i + 1);
  }
}

TEST_F(FindRouteTest, NoRouteAfterARouteLeavesNoRouteLength) {
  SetNetwork(3, {{1, 2}, {2, 3}});
  ASSERT_TRUE(FindRoute(1, 3));
  EXPECT_FALSE(FindRoute(3, 1));
  EXPECT_EQ(RouteLength, NoRouteLength);
}

}  // namespace
}  // namespace kestrel
