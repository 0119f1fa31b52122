// FindBottleneck on random small networks held in memory, against the
// answer found the long way: every set of digipeaters (with or without the
// direct link) taken out in turn and the route searched again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "digidb/bottleneck.h"
#include "digidb/route.h"

namespace kestrel {
namespace {

// A network of `count` digipeaters and random one-sided links, in the link
// table's order (grouped by the digipeater that lists them).
std::unique_ptr<Network> RandomNetwork(std::mt19937& random, int count) {
  auto net = std::make_unique<Network>();
  net->DigiCount = static_cast<std::int16_t>(count);
  std::bernoulli_distribution linked(0.3);
  for (int a = 1; a <= count; ++a) {
    for (int b = 1; b <= count; ++b) {
      if (a == b || !linked(random)) continue;
      ++net->LinkCount;
      net->LinkFrom[net->LinkCount] = static_cast<std::int16_t>(a);
      net->LinkTo[net->LinkCount] = static_cast<std::int16_t>(b);
      net->LinkCost[net->LinkCount] = 1;
    }
  }
  return net;
}

// Whether a route from `from` to `to` is left with the digipeaters `lost`
// and, with `direct_lost`, the direct link out of service.
bool Connected(const Network& net, int from, int to, const std::vector<int>& lost,
               bool direct_lost) {
  OutOfService out;
  out.Digis.assign(net.DigiCount + 1, false);
  for (int n : lost) out.Digis[n] = true;
  out.Links.assign(net.LinkCount + 1, false);
  for (int k = 1; k <= net.LinkCount; ++k) {
    out.Links[k] = direct_lost && net.LinkFrom[k] == from && net.LinkTo[k] == to;
  }
  return !FindRoute(net, static_cast<std::int16_t>(from), static_cast<std::int16_t>(to), &out)
              .empty();
}

// Whether some set of fewer than `size` losses (digipeaters, and the direct
// link counting as one) cuts `from` off from `to`.
bool SmallerCutExists(const Network& net, int from, int to, int size) {
  std::vector<int> inner;
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (n != from && n != to) inner.push_back(n);
  }
  for (int direct = 0; direct <= 1; ++direct) {
    const int digis = size - 1 - direct;
    if (digis < 0) continue;
    for (int k = 0; k <= digis && k <= static_cast<int>(inner.size()); ++k) {
      std::vector<bool> pick(inner.size(), false);
      std::fill(pick.begin(), pick.begin() + k, true);
      do {
        std::vector<int> lost;
        for (std::size_t i = 0; i < inner.size(); ++i) {
          if (pick[i]) lost.push_back(inner[i]);
        }
        if (!Connected(net, from, to, lost, direct == 1)) return true;
      } while (std::prev_permutation(pick.begin(), pick.end()));
    }
  }
  return false;
}

TEST(RouteBottleneckTest, WaysAndTheDigipeatersEveryWayPassesAgreeWithTakingThemOut) {
  std::mt19937 random(2929);
  int single = 0, several = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const auto net = RandomNetwork(random, std::uniform_int_distribution<int>(3, 9)(random));
    for (int from = 1; from <= net->DigiCount; ++from) {
      for (int to = 1; to <= net->DigiCount; ++to) {
        if (from == to) continue;
        SCOPED_TRACE(std::to_string(trial) + ": " + std::to_string(from) + " to " +
                     std::to_string(to));
        const Bottleneck found = FindBottleneck(*net, from, to, OutOfService{});
        bool direct = false;
        for (int k = 1; k <= net->LinkCount; ++k)
          direct |= net->LinkFrom[k] == from && net->LinkTo[k] == to;
        if (!Connected(*net, from, to, {}, false)) {
          EXPECT_EQ(found.Ways, 0);
          continue;
        }
        ASSERT_GE(found.Ways, 1);
        EXPECT_EQ(found.DirectLink, direct);
        // No smaller set of losses cuts the ways than the number of ways.
        EXPECT_FALSE(SmallerCutExists(*net, from, to, found.Ways));
        if (found.Ways == 1 && found.Digis.empty()) {
          ++single;
          EXPECT_TRUE(direct);
          EXPECT_FALSE(Connected(*net, from, to, {}, true)) << "the direct link is the only way";
        } else if (found.Ways == 1) {
          ++single;
          // Exactly the digipeaters whose loss alone cuts the way, in the
          // order the route meets them.
          const std::vector<std::int16_t> route =
              FindRoute(*net, static_cast<std::int16_t>(from), static_cast<std::int16_t>(to));
          std::vector<int> must;
          for (std::size_t i = 1; i + 1 < route.size(); ++i) {
            if (!Connected(*net, from, to, {route[i]}, false)) must.push_back(route[i]);
          }
          EXPECT_EQ(found.Digis, must);
        } else {
          ++several;
          // The set it names, with the direct link, cuts every way.
          EXPECT_EQ(static_cast<int>(found.Digis.size()) + (direct ? 1 : 0), found.Ways);
          EXPECT_FALSE(Connected(*net, from, to, found.Digis, direct));
        }
      }
    }
  }
  EXPECT_GT(single, 100);
  EXPECT_GT(several, 100);
}

TEST(RouteBottleneckTest, DigipeatersOutOfServiceAreNoWay) {
  // S reaches T over A and over B; with B out of service A is the one way.
  auto net = std::make_unique<Network>();
  net->DigiCount = 4;  // S, A, B, T
  const int links[][2] = {{1, 2}, {1, 3}, {2, 4}, {3, 4}};
  for (const auto& [a, b] : links) {
    ++net->LinkCount;
    net->LinkFrom[net->LinkCount] = static_cast<std::int16_t>(a);
    net->LinkTo[net->LinkCount] = static_cast<std::int16_t>(b);
    net->LinkCost[net->LinkCount] = 1;
  }
  EXPECT_EQ(FindBottleneck(*net, 1, 4, OutOfService{}).Ways, 2);
  OutOfService out;
  out.Digis = {false, false, false, true, false};
  const Bottleneck found = FindBottleneck(*net, 1, 4, out);
  EXPECT_EQ(found.Ways, 1);
  EXPECT_EQ(found.Digis, std::vector<int>{2});
  EXPECT_FALSE(found.DirectLink);
}

}  // namespace
}  // namespace kestrel
