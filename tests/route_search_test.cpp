// The route search with digipeaters and links out of service, and the search
// run on to the end from one source, against FindRoute on the bundled sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"
#include "digidb_fixture.h"
#include "test_support.h"

namespace kestrel {
namespace {

using Route = std::vector<int>;

class RouteSearchTest : public test::DigiDbTest {
 protected:
  void LoadSample() {
    ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
    LoadDigis();
    BuildLinks();
  }

  // The program's FindRoute, held against the form that takes a network.
  static Route Search(int source, int destination, const OutOfService* out = nullptr) {
    const auto from = static_cast<std::int16_t>(source),
               to = static_cast<std::int16_t>(destination);
    const std::vector<std::int16_t> value = FindRoute(ProgramNetwork, from, to, out);
    if (!FindRoute(from, to, out)) {
      EXPECT_TRUE(value.empty()) << source << " to " << destination;
      return {};
    }
    const Route route(RouteList.begin() + 1, RouteList.begin() + 1 + RouteLength);
    EXPECT_EQ(Route(value.begin(), value.end()), route) << source << " to " << destination;
    return route;
  }

  // The route the tree holds for `destination`, source first.
  static Route FromTree(const RouteTree& tree, int destination) {
    if (tree.Hops[destination] < 0) return {};
    Route backwards;
    for (int n = destination; n != 0; n = tree.Previous[n]) backwards.push_back(n);
    return Route(backwards.rbegin(), backwards.rend());
  }
};

TEST_F(RouteSearchTest, SearchToTheEndHoldsFindRoutesRouteForEveryDestination) {
  LoadSample();
  std::mt19937 random(17);
  std::uniform_int_distribution<int> digi(1, DigiCount);
  for (int trial = 0; trial < 6; ++trial) {
    const int source = digi(random);
    OutOfService out;
    if (trial % 2 == 1) {
      out.Digis.assign(DigiCount + 1, false);
      for (int k = 0; k < 40; ++k) out.Digis[digi(random)] = true;
      out.Digis[source] = false;
    }
    const RouteTree tree = SearchAllFrom(ProgramNetwork, static_cast<std::int16_t>(source), &out);
    EXPECT_EQ(tree.Hops[source], 0);
    for (int n = 1; n <= DigiCount; ++n) {
      if (n == source) continue;
      if (!out.Digis.empty() && out.Digis[n]) {
        EXPECT_EQ(tree.Hops[n], -1) << n << " is out of service";
        continue;
      }
      const Route expected = Search(source, n, &out);
      ASSERT_EQ(FromTree(tree, n), expected) << source << " to " << n;
      EXPECT_EQ(tree.Hops[n], expected.empty() ? -1 : static_cast<int>(expected.size()) - 1);
    }
  }
}

TEST_F(RouteSearchTest, OutOfServiceDigipeatersAndLinksAreNeverOnTheRoute) {
  LoadSample();
  std::mt19937 random(6);
  std::uniform_int_distribution<int> digi(1, DigiCount);
  std::uniform_int_distribution<int> link(1, LinkCount);
  int changed = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int source = digi(random), destination = digi(random);
    const Route plain = Search(source, destination);
    EXPECT_EQ(Search(source, destination, nullptr), plain);
    const OutOfService nothing;
    EXPECT_EQ(Search(source, destination, &nothing), plain);
    if (plain.size() < 3) continue;

    // Out of service: one intermediate of the plain route, and a first link.
    OutOfService out;
    out.Digis.assign(DigiCount + 1, false);
    out.Digis[plain[plain.size() / 2]] = true;
    out.Links.assign(LinkCount + 1, false);
    out.Links[link(random)] = true;
    const Route detour = Search(source, destination, &out);
    if (detour.empty()) continue;
    ++changed;
    EXPECT_GE(detour.size(), plain.size());
    for (std::size_t i = 1; i < detour.size(); ++i) {
      EXPECT_FALSE(out.Digis[detour[i]] && detour[i] != destination);
      bool in_service_link = false;
      for (int k = 1; k <= LinkCount; ++k) {
        in_service_link |= LinkFrom[k] == detour[i - 1] && LinkTo[k] == detour[i] && !out.Links[k];
      }
      EXPECT_TRUE(in_service_link) << "hop " << detour[i - 1] << "-" << detour[i] << " has no link in service";
    }
  }
  EXPECT_GT(changed, 50);
}

TEST_F(RouteSearchTest, AnOutOfServiceLinkIsPassedByWhileItsTwinCarriesTheRoute) {
  // 1 lists 2 twice (two table entries), and 3; 3 lists 2. With the first
  // entry out of service the second still links 1 to 2; with both, the route
  // goes over 3.
  WriteDigimap(Lines({Line("DB0A", "(DB0B,DB0B,DB0C)"), Line("DB0B", "()"), Line("DB0C", "(DB0B)")}));
  LoadDigis();
  BuildLinks();
  ASSERT_EQ(LinkCount, 4);
  OutOfService out;
  out.Links = {false, true};
  EXPECT_EQ(Search(1, 2, &out), (Route{1, 2}));
  out.Links = {false, true, true};
  EXPECT_EQ(Search(1, 2, &out), (Route{1, 3, 2}));
  out.Digis = {false, false, false, true};
  EXPECT_EQ(Search(1, 2, &out), Route{});
  EXPECT_EQ(RouteLength, NoRouteLength);
  // The destination itself counts as in service.
  out = OutOfService{{false, false, true}, {}};
  EXPECT_EQ(Search(1, 2, &out), (Route{1, 2}));
}

}  // namespace
}  // namespace kestrel
