// FindRoute on random networks read from list files, against two searches of
// the test's own over the link table that BuildLinks made: a plain
// breadth-first search for the fewest hops, and a level-by-level model of the
// tie rule for which of several equally short routes is returned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"
#include "digidb_fixture.h"

namespace kestrel {
namespace {

using Route = std::vector<int>;

// Each digipeater's links in table order.
std::vector<std::vector<int>> Neighbours() {
  std::vector<std::vector<int>> out(static_cast<std::size_t>(DigiCount) + 1);
  for (int k = 1; k <= LinkCount; ++k) out[LinkFrom[k]].push_back(LinkTo[k]);
  return out;
}

// Fewest hops from `from` to `to` counted in digipeaters, both ends included;
// 0 when `to` cannot be reached or is `from` itself.
int PlainFewestHops(int from, int to) {
  const std::vector<std::vector<int>> next = Neighbours();
  std::vector<int> hops(next.size(), 0);
  std::deque<int> queue{from};
  hops[from] = 1;
  while (!queue.empty()) {
    const int n = queue.front();
    queue.pop_front();
    for (int t : next[n]) {
      if (hops[t] != 0) continue;
      hops[t] = hops[n] + 1;
      if (t == to) return hops[t];
      queue.push_back(t);
    }
  }
  return 0;
}

// The route the tie rule picks: levels of equal distance are expanded one
// after the other, each in the reverse of the order its members were first
// reached, every node scanning its links in table order; a node's predecessor
// is the node that reached it first.
Route TieRuleRoute(int from, int to) {
  const std::vector<std::vector<int>> next = Neighbours();
  std::vector<int> before(next.size(), 0);
  std::vector<bool> reached(next.size(), false);
  reached[from] = true;
  std::vector<int> level{from};
  bool found = false;
  while (!level.empty() && !found) {
    std::vector<int> discovered;
    for (int n : level) {
      if (n == to) {
        found = true;
        break;
      }
      for (int t : next[n]) {
        if (reached[t]) continue;
        reached[t] = true;
        before[t] = n;
        discovered.push_back(t);
      }
    }
    std::reverse(discovered.begin(), discovered.end());
    level = discovered;
  }
  if (!found || from == to) return {};
  Route route{to};
  while (route.back() != from) route.push_back(before[route.back()]);
  std::reverse(route.begin(), route.end());
  return route;
}

class FindRouteRandomTest : public test::DigiDbTest {
 protected:
  // Loads a file of `digis` lines whose link lists name random calls of a
  // pool a little larger than the list: some names are missing, some calls
  // stand twice, lines link to themselves, repeat names and link one way.
  void LoadRandomNetwork(std::mt19937& random, int digis, int links_per_line) {
    std::uniform_int_distribution<int> pool(0, digis + digis / 10);
    std::uniform_int_distribution<int> count(0, 2 * links_per_line);
    auto call = [](int n) { return "DB" + std::to_string(n); };
    std::vector<std::string> lines;
    for (int n = 0; n < digis; ++n) {
      std::string list;
      for (int k = count(random); k > 0; --k) list += (list.empty() ? "" : ",") + call(pool(random));
      lines.push_back(Line(call(pool(random) % (digis + 1)), "(" + list + "),Ort"));
    }
    WriteDigimap(Lines(lines));
    LoadDigis();
    BuildLinks();
    ASSERT_EQ(digis, DigiCount);
  }

  // The program's FindRoute; the form over a network gives the same route.
  static Route Search(int from, int to) {
    const std::vector<std::int16_t> value =
        FindRoute(ProgramNetwork, static_cast<std::int16_t>(from), static_cast<std::int16_t>(to));
    if (!FindRoute(static_cast<std::int16_t>(from), static_cast<std::int16_t>(to))) {
      EXPECT_EQ(NoRouteLength, RouteLength);
      EXPECT_TRUE(value.empty());
      return {};
    }
    const Route route(RouteList.begin() + 1, RouteList.begin() + 1 + RouteLength);
    EXPECT_EQ(Route(value.begin(), value.end()), route);
    return route;
  }

  static bool IsLink(int from, int to) {
    for (int k = 1; k <= LinkCount; ++k)
      if (LinkFrom[k] == from && LinkTo[k] == to) return true;
    return false;
  }
};

TEST_F(FindRouteRandomTest, FewestHopsOnRandomNetworks) {
  int routes = 0, no_routes = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const int digis = seed % 20 == 0 ? int{MaxDigis} : 2 + static_cast<int>(random() % 150);
    LoadRandomNetwork(random, digis, digis == MaxDigis ? 3 : 1 + static_cast<int>(random() % 3));
    if (digis == MaxDigis) {
      EXPECT_EQ(MaxLinks, LinkCount) << "the full table is reached";
    }
    std::uniform_int_distribution<int> digi(1, digis);
    for (int query = 0; query < 4; ++query) {
      const int from = digi(random), to = digi(random);
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      const Route route = Search(from, to);
      const int fewest = from == to ? 0 : PlainFewestHops(from, to);
      ASSERT_EQ(fewest, static_cast<int>(route.size()));
      if (route.empty()) {
        ++no_routes;
        continue;
      }
      ++routes;
      EXPECT_EQ(from, route.front());
      EXPECT_EQ(to, route.back());
      for (std::size_t i = 1; i < route.size(); ++i)
        EXPECT_TRUE(IsLink(route[i - 1], route[i])) << route[i - 1] << " -> " << route[i];
      EXPECT_EQ(TieRuleRoute(from, to), route);
    }
  }
  // Both outcomes occur often enough to mean something.
  EXPECT_GT(routes, 300);
  EXPECT_GT(no_routes, 100);
}

// Layers of digipeaters, each linked to every member of the next in a random
// order: many equally short routes, of which the tie rule picks one.
TEST_F(FindRouteRandomTest, TiesOnLayeredNetworks) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const int width = 2 + static_cast<int>(random() % 5);
    const int depth = 2 + static_cast<int>(random() % 5);
    // Digipeater 1 is the source, then the layers in a shuffled numbering,
    // then the destination.
    const int digis = width * depth + 2;
    std::vector<int> numbers(static_cast<std::size_t>(width * depth));
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) + 2;
    std::shuffle(numbers.begin(), numbers.end(), random);
    auto member = [&](int layer, int i) { return numbers[static_cast<std::size_t>(layer * width + i)]; };
    std::vector<std::vector<int>> next(static_cast<std::size_t>(digis) + 1);
    for (int i = 0; i < width; ++i) next[1].push_back(member(0, i));
    for (int layer = 0; layer + 1 < depth; ++layer)
      for (int i = 0; i < width; ++i)
        for (int j = 0; j < width; ++j) next[member(layer, i)].push_back(member(layer + 1, j));
    for (int i = 0; i < width; ++i) next[member(depth - 1, i)].push_back(digis);
    std::vector<std::string> lines;
    for (int n = 1; n <= digis; ++n) {
      std::vector<int> order = next[n];
      std::shuffle(order.begin(), order.end(), random);
      std::string list;
      for (int t : order) list += (list.empty() ? "DB" : ",DB") + std::to_string(t);
      lines.push_back(Line("DB" + std::to_string(n), "(" + list + "),Ort"));
    }
    WriteDigimap(Lines(lines));
    LoadDigis();
    BuildLinks();
    const Route route = Search(1, digis);
    ASSERT_EQ(depth + 2, static_cast<int>(route.size()));
    EXPECT_EQ(TieRuleRoute(1, digis), route);
  }
}

// The model itself on the two ties worked out by hand in route_test.cpp's
// table, so that a wrong model cannot agree with a wrong search.
TEST_F(FindRouteRandomTest, TheTieModelOnHandWorkedNetworks) {
  WriteDigimap(Lines({Line("S", "(A,B)"), Line("A", "(D)"), Line("B", "(D)"), Line("D", "()")}));
  LoadDigis();
  BuildLinks();
  EXPECT_EQ((Route{1, 3, 4}), TieRuleRoute(1, 4));
  WriteDigimap(Lines({Line("S", "(A,B)"), Line("A", "(C)"), Line("B", "(E)"), Line("C", "(F)"),
                      Line("E", "(F)"), Line("F", "()")}));
  LoadDigis();
  BuildLinks();
  EXPECT_EQ((Route{1, 2, 4, 6}), TieRuleRoute(1, 6));
}

}  // namespace
}  // namespace kestrel
