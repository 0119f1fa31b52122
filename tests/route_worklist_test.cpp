// FindRoute and SearchAllFrom call by call against a reference search kept in
// the test, on random networks made to tie: a work list threaded through the
// source, new members put in front, scanned for its nearest member with the
// front one winning among equals. Each call must return the same route and
// leave the program's RouteList exactly as the reference leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "digidb/programnetwork.h"
#include "digidb/route.h"
#include "program_fixture.h"

namespace kestrel {
namespace {

using WorkArray = std::array<std::int16_t, MaxRouteNodes + 1>;

bool IsDigi(const Network& net, int n) {
  return n >= 1 && n <= net.DigiCount;
}

bool IsMarked(const std::vector<bool>& marks, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < marks.size() && marks[index];
}

// The reference: label-setting over LinkCost, the open set a linked list whose
// head is the source.
bool ReferenceSettle(const Network& net, int source, int destination, const OutOfService* out,
                     WorkArray& previous, WorkArray& dist) {
  constexpr std::int16_t Unreached = 9999, NeverListed = 0, EndOfList = -1;
  WorkArray first_link{};
  WorkArray next_in_list{};
  int previous_from = 0;
  for (int k = 1; k <= net.LinkCount; ++k) {
    const int from = net.LinkFrom[k];
    if (from != previous_from && IsDigi(net, from)) first_link[from] = static_cast<std::int16_t>(k);
    previous_from = from;
  }
  for (int n = 1; n <= net.DigiCount; ++n) {
    dist[n] = Unreached;
    next_in_list[n] = NeverListed;
  }
  dist[source] = 0;
  next_in_list[source] = EndOfList;
  for (int current = source;;) {
    if (first_link[current] != 0) {
      for (int k = first_link[current]; k <= net.LinkCount && net.LinkFrom[k] == current; ++k) {
        const int t = net.LinkTo[k];
        if (!IsDigi(net, t)) continue;
        if (out != nullptr &&
            (IsMarked(out->Links, k) || (t != destination && IsMarked(out->Digis, t))))
          continue;
        const int d = dist[current] + net.LinkCost[k];
        if (d < dist[t]) {
          dist[t] = static_cast<std::int16_t>(d);
          previous[t] = static_cast<std::int16_t>(current);
          if (next_in_list[t] == NeverListed) {
            next_in_list[t] = next_in_list[source];
            next_in_list[source] = static_cast<std::int16_t>(t);
          }
        }
      }
    }
    if (next_in_list[source] < 0) return false;
    int best_before = source;
    int before = source;
    for (int m = next_in_list[source]; m > 0; before = m, m = next_in_list[m]) {
      if (dist[m] < dist[next_in_list[best_before]]) best_before = before;
    }
    const int selected = next_in_list[best_before];
    next_in_list[best_before] = next_in_list[selected];
    if (selected == destination) return true;
    current = selected;
  }
}

std::vector<std::int16_t> ReferenceRoute(const Network& net, int source, int destination,
                                         const OutOfService* out, WorkArray& previous) {
  WorkArray dist{};
  if (!IsDigi(net, source) || !IsDigi(net, destination) ||
      !ReferenceSettle(net, source, destination, out, previous, dist))
    return {};
  std::vector<std::int16_t> route;
  for (int n = destination;; n = previous[n]) {
    route.insert(route.begin(), static_cast<std::int16_t>(n));
    if (n == source) break;
  }
  return route;
}

enum class Shape { Random, Grid, Cycle, Dense, Unsorted };

// A link table grouped by LinkFrom ascending (but for Unsorted, which splits
// a digipeater's links into runs), with the links of each digipeater in
// random order, duplicate links, links to the digipeater itself and to
// numbers beyond DigiCount, and one-sided links.
void MakeNetwork(Network& net, Shape shape, int digis, std::mt19937& rng) {
  net = Network{};
  net.DigiCount = static_cast<std::int16_t>(digis);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<std::vector<int>> out(digis + 1);
  const int side = std::max(1, static_cast<int>(std::sqrt(digis)));
  for (int a = 1; a <= digis; ++a) {
    switch (shape) {
      case Shape::Grid: {
        const int i = (a - 1) / side, j = (a - 1) % side;
        for (const auto& [di, dj] : {std::pair{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
          const int b = (i + di) * side + (j + dj) + 1;
          if (i + di >= 0 && j + dj >= 0 && j + dj < side && b <= digis && pick(10) != 0)
            out[a].push_back(b);
        }
        break;
      }
      case Shape::Cycle:
        out[a].push_back(a % digis + 1);
        if (pick(3) != 0) out[a].push_back((a + digis - 2) % digis + 1);
        if (pick(8) == 0) out[a].push_back((a + digis / 2 - 1) % digis + 1);
        break;
      case Shape::Dense:
        for (int b = 1; b <= digis; ++b) {
          if (pick(3) == 0) out[a].push_back(b);
        }
        break;
      case Shape::Random:
      case Shape::Unsorted:
        for (int e = pick(5); e > 0; --e) out[a].push_back(pick(digis) + 1);
        break;
    }
    if (pick(6) == 0 && !out[a].empty()) out[a].push_back(out[a][pick(out[a].size())]);
    if (pick(15) == 0) out[a].push_back(a);
    if (pick(20) == 0) out[a].push_back(digis + 1 + pick(3));
    std::shuffle(out[a].begin(), out[a].end(), rng);
  }
  std::vector<std::pair<int, int>> links;
  for (int a = 1; a <= digis; ++a) {
    for (int b : out[a]) links.emplace_back(a, b);
  }
  if (shape == Shape::Unsorted) {
    for (std::size_t i = 0; i + 1 < links.size(); ++i) {
      if (pick(4) == 0)
        std::swap(links[i], links[i + 1 + pick(static_cast<int>(links.size() - i - 1))]);
    }
  }
  for (const auto& [a, b] : links) {
    if (net.LinkCount == MaxLinks) break;
    ++net.LinkCount;
    net.LinkFrom[net.LinkCount] = static_cast<std::int16_t>(a);
    net.LinkTo[net.LinkCount] = static_cast<std::int16_t>(b);
    net.LinkCost[net.LinkCount] = 1;
  }
}

// None, or random digipeaters and links out of service, the vectors of any
// length (entries beyond their end count as in service).
std::unique_ptr<OutOfService> MakeOutOfService(const Network& net, std::mt19937& rng) {
  if (rng() % 3 == 0) return nullptr;
  auto out = std::make_unique<OutOfService>();
  out->Digis.resize(rng() % (net.DigiCount + 2));
  out->Links.resize(rng() % (net.LinkCount + 2));
  for (std::size_t n = 0; n < out->Digis.size(); ++n) out->Digis[n] = rng() % 6 == 0;
  for (std::size_t k = 0; k < out->Links.size(); ++k) out->Links[k] = rng() % 8 == 0;
  return out;
}

class RouteWorkListTest : public test::ProgramFixture {
 protected:
  RouteWorkListTest() : ProgramFixture({test::Module::Tables}) {}
};

TEST_F(RouteWorkListTest, EverySearchEqualsTheWorkListSearchCallByCall) {
  std::mt19937 rng(32);
  auto net = std::make_unique<Network>();
  long calls = 0, found = 0, through = 0;
  const std::vector<std::pair<Shape, std::vector<int>>> plan = {
      {Shape::Random, {1, 2, 3, 5, 8, 13, 30, 60, 200, 1000}},
      {Shape::Grid, {4, 9, 16, 25, 49, 100, 400}},
      {Shape::Cycle, {2, 3, 4, 7, 16, 64, 500}},
      {Shape::Dense, {3, 6, 12, 24, 40}},
      {Shape::Unsorted, {5, 20, 80}},
  };
  for (int round = 0; round < 12; ++round) {
    for (const auto& [shape, sizes] : plan) {
      for (int digis : sizes) {
        MakeNetwork(*net, shape, digis, rng);
        const std::unique_ptr<OutOfService> out = MakeOutOfService(*net, rng);
        ProgramNetwork = *net;
        std::vector<std::pair<int, int>> pairs;
        if (digis <= 16) {
          for (int s = 0; s <= digis + 1; ++s) {
            for (int d = 0; d <= digis + 1; ++d) pairs.emplace_back(s, d);
          }
        } else {
          for (int i = 0; i < 120; ++i)
            pairs.emplace_back(static_cast<int>(rng() % digis) + 1,
                               static_cast<int>(rng() % digis) + 1);
        }
        for (const auto& [s, d] : pairs) {
          const std::string where = "shape " + std::to_string(static_cast<int>(shape)) + ", " +
                                    std::to_string(digis) + " digipeaters, " + std::to_string(s) +
                                    " to " + std::to_string(d);
          WorkArray scratch{};
          const std::vector<std::int16_t> expected = ReferenceRoute(*net, s, d, out.get(), scratch);
          ASSERT_EQ(FindRoute(*net, static_cast<std::int16_t>(s), static_cast<std::int16_t>(d),
                              out.get()),
                    expected)
              << where;

          // The program's form keeps its predecessors in RouteList itself, so
          // what it leaves beyond the route depends on what was there before.
          for (auto& entry : RouteList) entry = static_cast<std::int16_t>(rng() % 50);
          WorkArray reference_list = RouteList;
          ReferenceRoute(*net, s, d, out.get(), reference_list);
          for (std::size_t i = 0; i < expected.size(); ++i) reference_list[i + 1] = expected[i];
          const bool ok =
              FindRoute(static_cast<std::int16_t>(s), static_cast<std::int16_t>(d), out.get());
          ASSERT_EQ(ok, !expected.empty()) << where;
          ASSERT_EQ(RouteLength, ok ? static_cast<std::int16_t>(expected.size()) : NoRouteLength)
              << where;
          ASSERT_EQ(RouteList, reference_list) << where;
          ++calls;
          found += ok ? 1 : 0;
          through += expected.size() > 2 ? 1 : 0;
        }
        for (int s = 1; s <= std::min(digis, 8); ++s) {
          WorkArray previous{}, dist{};
          ReferenceSettle(*net, s, 0, out.get(), previous, dist);
          const RouteTree tree = SearchAllFrom(*net, static_cast<std::int16_t>(s), out.get());
          for (int n = 1; n <= digis; ++n) {
            const bool reached = n != s && dist[n] != 9999;
            ASSERT_EQ(tree.Hops[n], n == s ? 0 : reached ? dist[n] : -1) << s << " to " << n;
            ASSERT_EQ(tree.Previous[n], reached ? previous[n] : 0) << s << " to " << n;
          }
          ++calls;
        }
      }
    }
  }
  // Most calls must find a route through other digipeaters, where a tie can
  // arise, or the comparison proves little.
  EXPECT_GT(found, calls / 2);
  EXPECT_GT(through, calls / 3);
}

}  // namespace
}  // namespace kestrel
