// kestrel-route --weak-points against the answer found the long way: every
// digipeater and every link taken out in turn and all routes searched again,
// on random networks of up to 60 digipeaters.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "digidb/weakpoints.h"
#include "query_fixture.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

using Links = std::vector<std::set<int>>;  // 1-based: the lines each line lists
using CutOffs = std::map<std::string, std::vector<std::string>>;

std::string CallOf(int n) {
  return "DB" + std::to_string(1000 + n).substr(1);
}

std::string NetworkText(const Links& links) {
  std::string text;
  for (std::size_t n = 1; n < links.size(); ++n) {
    std::string list;
    for (int m : links[n]) list += (list.empty() ? "" : ",") + CallOf(m);
    text += DigiLine(CallOf(static_cast<int>(n)), "JO40AA", list);
  }
  return text;
}

// reach[a][b]: a route from a to b, without `lost` and without the links
// between `cut_a` and `cut_b`, found by a plain search from every digipeater.
std::vector<std::vector<bool>> Reach(const Links& links, int lost, int cut_a, int cut_b) {
  const int count = static_cast<int>(links.size()) - 1;
  std::vector<std::vector<bool>> reach(count + 1, std::vector<bool>(count + 1, false));
  for (int source = 1; source <= count; ++source) {
    if (source == lost) continue;
    std::vector<int> todo{source};
    reach[source][source] = true;
    while (!todo.empty()) {
      const int a = todo.back();
      todo.pop_back();
      for (int b : links[a]) {
        if (b == lost || (a == cut_a && b == cut_b) || (a == cut_b && b == cut_a) ||
            reach[source][b])
          continue;
        reach[source][b] = true;
        todo.push_back(b);
      }
    }
  }
  return reach;
}

// The digipeaters of each group before the loss that, after it, are outside
// the largest part of their group (on a tie the part with the first line).
std::vector<std::string> BruteCutOff(const Links& links, int lost, int cut_a, int cut_b) {
  const int count = static_cast<int>(links.size()) - 1;
  const auto before = Reach(links, 0, 0, 0);
  const auto after = Reach(links, lost, cut_a, cut_b);
  std::vector<bool> grouped(count + 1, false);
  std::vector<std::string> cut;
  for (int first = 1; first <= count; ++first) {
    if (grouped[first]) continue;
    std::vector<int> group;
    for (int n = first; n <= count; ++n) {
      if (before[first][n] && before[n][first]) {
        group.push_back(n);
        grouped[n] = true;
      }
    }
    std::vector<std::vector<int>> parts;
    std::vector<bool> placed(count + 1, false);
    for (int a : group) {
      if (a == lost || placed[a]) continue;
      parts.emplace_back();
      for (int b : group) {
        if (b != lost && after[a][b] && after[b][a]) {
          parts.back().push_back(b);
          placed[b] = true;
        }
      }
    }
    if (parts.size() < 2) continue;
    std::size_t kept = 0;
    for (std::size_t p = 1; p < parts.size(); ++p) {
      if (parts[p].size() > parts[kept].size()) kept = p;
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (p == kept) continue;
      for (int n : parts[p]) cut.push_back(CallOf(n));
    }
  }
  std::sort(cut.begin(), cut.end());
  return cut;
}

std::string LinkKey(const std::string& a, const std::string& b, bool both_ways) {
  return both_ways ? "link " + std::min(a, b) + " - " + std::max(a, b) : "link " + a + " -> " + b;
}

CutOffs BruteWeakPoints(const Links& links) {
  CutOffs expected;
  const int count = static_cast<int>(links.size()) - 1;
  for (int n = 1; n <= count; ++n) {
    std::vector<std::string> cut = BruteCutOff(links, n, 0, 0);
    if (!cut.empty()) expected[CallOf(n)] = cut;
  }
  for (int a = 1; a <= count; ++a) {
    for (int b : links[a]) {
      const bool both_ways = links[b].count(a) != 0;
      if (both_ways && b < a) continue;
      std::vector<std::string> cut = BruteCutOff(links, 0, a, b);
      if (!cut.empty()) expected[LinkKey(CallOf(a), CallOf(b), both_ways)] = cut;
    }
  }
  return expected;
}

std::vector<std::string> Calls(const std::string& json_array) {
  std::vector<std::string> calls;
  const std::regex call("\"([^\"]*)\"");
  for (std::sregex_iterator it(json_array.begin(), json_array.end(), call), end; it != end; ++it) {
    calls.push_back((*it)[1]);
  }
  std::sort(calls.begin(), calls.end());
  return calls;
}

// The tool's answer by weak point; `counts` in the order printed. A point
// that names an earlier one cuts off what that one does except the calls it
// lists, which that one must cut off; every point's count must be its size.
CutOffs ToolWeakPoints(const std::string& json, std::vector<std::size_t>& counts) {
  CutOffs found;
  const std::regex point(
      "\\{(?:\"digipeater\":\"([^\"]*)\"|\"link\":\\{\"from\":\"([^\"]*)\",\"to\":\"([^\"]*)\","
      "\"both_ways\":(true|false)\\}),\"cut_off_count\":([0-9]+),"
      "(?:\"cut_off\":(\\[[^\\]]*\\])|\"cut_off_like\":([0-9]+),\"except\":(\\[[^\\]]*\\]))\\}");
  std::vector<std::vector<std::string>> listed;  // by position in the answer
  std::istringstream lines(json);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == ',') line.pop_back();
    std::smatch m;
    if (!std::regex_search(line, m, point)) continue;
    std::vector<std::string> cut;
    if (m[6].matched) {
      cut = Calls(m[6]);
    } else {
      const std::size_t like = std::stoul(m[7]);
      EXPECT_LT(like, listed.size()) << line;
      if (like >= listed.size()) continue;
      const std::vector<std::string>& wider = listed[like];
      const std::vector<std::string> except = Calls(m[8]);
      EXPECT_TRUE(std::includes(wider.begin(), wider.end(), except.begin(), except.end())) << line;
      std::set_difference(wider.begin(), wider.end(), except.begin(), except.end(),
                          std::back_inserter(cut));
    }
    const std::string key = m[1].matched ? m[1].str() : LinkKey(m[2], m[3], m[4] == "true");
    if (m[4] == "true") {
      EXPECT_LT(m[2].str(), m[3].str()) << "a two-sided link from its lower line";
    }
    counts.push_back(std::stoul(m[5]));
    EXPECT_EQ(counts.back(), cut.size()) << line;
    found[key] = cut;
    listed.push_back(cut);
  }
  return found;
}

// A chain of the grouped answer: its points by their keys (as LinkKey makes
// them), in order, and what the chain cuts off.
struct Chain {
  std::vector<std::string> points;
  std::vector<std::string> cut_off;
};

std::vector<Chain> ToolChains(const std::string& json) {
  std::vector<Chain> chains;
  const std::regex chain(
      "\\{\"cut_off_count\":([0-9]+),\"cut_off\":(\\[[^\\]]*\\]),\"chain\":\\[(.*)\\]\\}");
  const std::regex point(
      "\\{\"digipeater\":\"([^\"]*)\",\"cut_off_count\":[0-9]+\\}|"
      "\\{\"link\":\\{\"from\":\"([^\"]*)\",\"to\":\"([^\"]*)\",\"both_ways\":(true|false)\\},"
      "\"cut_off_count\":[0-9]+\\}");
  std::istringstream lines(json);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, chain)) continue;
    Chain found{{}, Calls(m[2])};
    EXPECT_EQ(std::stoul(m[1]), found.cut_off.size()) << line;
    const std::string points = m[3];
    for (std::sregex_iterator it(points.begin(), points.end(), point), end; it != end; ++it) {
      const std::smatch& p = *it;
      found.points.push_back(p[1].matched ? p[1].str() : LinkKey(p[2], p[3], p[4] == "true"));
    }
    chains.push_back(found);
  }
  return chains;
}

// The calls of a point's key: one digipeater, or a link's two ends.
std::vector<std::string> Ends(const std::string& key) {
  if (key.rfind("link ", 0) != 0) return {key};
  const std::size_t gap = key.find(' ', 5);
  return {key.substr(5, gap - 5), key.substr(key.rfind(' ') + 1)};
}

// Whether two points of a chain lie next to each other: a digipeater and a
// link from it, or two links with a common end.
bool Touch(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = Ends(a), y = Ends(b);
  if (x.size() == 1 && y.size() == 1) return false;
  for (const std::string& call : x) {
    if (std::find(y.begin(), y.end(), call) != y.end()) return true;
  }
  return false;
}

// A random tree of mostly two-sided links, which has many weak points, with
// some extra links, some of them one-sided, that close rings.
Links RandomNetwork(std::mt19937& random, int count) {
  Links links(count + 1);
  std::uniform_int_distribution<int> percent(0, 99);
  auto link = [&](int a, int b, bool both_ways) {
    if (a == b) return;
    links[a].insert(b);
    if (both_ways) links[b].insert(a);
  };
  for (int n = 2; n <= count; ++n) {
    link(n, std::uniform_int_distribution<int>(1, n - 1)(random), percent(random) < 85);
  }
  const int extra = std::uniform_int_distribution<int>(0, count / 4)(random);
  for (int k = 0; k < extra; ++k) {
    std::uniform_int_distribution<int> any(1, count);
    link(any(random), any(random), percent(random) < 50);
  }
  return links;
}

TEST(RouteWeakPointsTest, AgreesWithRemovingEachDigipeaterAndLinkInTurn) {
  std::mt19937 random(1717);
  int weak_points = 0;
  std::size_t longest_chain = 0, named_by_reference = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int count = std::uniform_int_distribution<int>(2, 60)(random);
    const Links links = RandomNetwork(random, count);
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), NetworkText(links)));
    const RunResult r =
        RunProgram(KESTREL_ROUTE_EXE, {"--json", "--weak-points", "--all"}, dir.Path());
    SCOPED_TRACE(NetworkText(links));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::size_t> counts;
    const CutOffs found = ToolWeakPoints(r.out, counts);
    for (std::size_t at = r.out.find("cut_off_like"); at != std::string::npos;
         at = r.out.find("cut_off_like", at + 1))
      ++named_by_reference;
    const CutOffs expected = BruteWeakPoints(links);
    EXPECT_EQ(found, expected) << r.out;
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()))
        << "not ranked by the number cut off";
    weak_points += static_cast<int>(expected.size());

    const RunResult grouped =
        RunProgram(KESTREL_ROUTE_EXE, {"--json", "--weak-points"}, dir.Path());
    ASSERT_EQ(grouped.status, 0) << grouped.err;
    const std::vector<Chain> chains = ToolChains(grouped.out);
    std::map<std::string, int> times;
    for (const Chain& chain : chains) {
      ASSERT_FALSE(chain.points.empty()) << grouped.out;
      EXPECT_EQ(chain.cut_off, expected.at(chain.points[0]))
          << "a chain cuts off what its first point does";
      for (std::size_t i = 0; i < chain.points.size(); ++i) {
        ++times[chain.points[i]];
        if (i == 0) continue;
        const std::vector<std::string>& wider = expected.at(chain.points[i - 1]);
        const std::vector<std::string>& own = expected.at(chain.points[i]);
        EXPECT_TRUE(std::includes(wider.begin(), wider.end(), own.begin(), own.end()))
            << chain.points[i] << " cuts off more than " << chain.points[i - 1];
        EXPECT_TRUE(Touch(chain.points[i - 1], chain.points[i]))
            << chain.points[i - 1] << ", " << chain.points[i];
      }
      longest_chain = std::max(longest_chain, chain.points.size());
    }
    for (const auto& [point, cut] : expected)
      EXPECT_EQ(times[point], 1) << point << " in one chain";
    EXPECT_EQ(times.size(), expected.size());
  }
  EXPECT_GT(weak_points, 200);  // the random networks have plenty to find
  EXPECT_GE(longest_chain, 5u);
  EXPECT_GT(named_by_reference, 50u);
}

// FindWeakPoints itself, on networks from all two-sided to all one-sided
// links and with rings closed at random, where the root's part is often not
// the largest and a loss leaves many parts.
TEST(RouteWeakPointsTest, FindWeakPointsAgreesOnOneSidedAndRingedNetworks) {
  std::mt19937 random(3232);
  std::size_t weak_points = 0;
  for (int trial = 0; trial < 160; ++trial) {
    const int count = std::uniform_int_distribution<int>(2, 36)(random);
    const int one_sided_percent = 25 * (trial % 5);
    Links links(count + 1);
    std::uniform_int_distribution<int> percent(0, 99), any(1, count);
    auto link = [&](int a, int b) {
      if (a == b) return;
      links[a].insert(b);
      if (percent(random) >= one_sided_percent) links[b].insert(a);
    };
    for (int n = 2; n <= count; ++n) link(n, std::uniform_int_distribution<int>(1, n - 1)(random));
    for (int k = std::uniform_int_distribution<int>(0, count)(random); k > 0; --k)
      link(any(random), any(random));
    auto net = std::make_unique<Network>();
    net->DigiCount = static_cast<std::int16_t>(count);
    for (int a = 1; a <= count; ++a) {
      for (int b : links[a]) {
        ++net->LinkCount;
        net->LinkFrom[net->LinkCount] = static_cast<std::int16_t>(a);
        net->LinkTo[net->LinkCount] = static_cast<std::int16_t>(b);
        net->LinkCost[net->LinkCount] = 1;
      }
    }
    CutOffs found;
    std::vector<std::size_t> sizes;
    for (const WeakPoint& point : FindWeakPoints(*net)) {
      std::vector<std::string> cut;
      for (int n : point.CutOff.Members()) cut.push_back(CallOf(n));
      found[point.Digi != 0 ? CallOf(point.Digi)
                            : LinkKey(CallOf(point.From), CallOf(point.To), point.BothWays)] = cut;
      sizes.push_back(point.CutOff.Size());
    }
    const CutOffs expected = BruteWeakPoints(links);
    EXPECT_EQ(found, expected) << NetworkText(links);
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    weak_points += expected.size();
  }
  EXPECT_GT(weak_points, 1000u);
}

TEST(RouteWeakPointsTest, RankedNamedAndCounted) {
  // H (line 1) is linked both ways to the chain C1-C2-C3 and to seven leaves;
  // T lists H but nothing lists T, so T belongs to no group.
  std::string network =
      DigiLine("DB0H", "JO40AA", "DB0C1,DB0L1,DB0L2,DB0L3,DB0L4,DB0L5,DB0L6,DB0L7") +
      DigiLine("DB0C1", "JO40AA", "DB0H,DB0C2") + DigiLine("DB0C2", "JO40AA", "DB0C1,DB0C3") +
      DigiLine("DB0C3", "JO40AA", "DB0C2");
  for (int leaf = 1; leaf <= 7; ++leaf)
    network += DigiLine("DB0L" + std::to_string(leaf), "JO40AA", "DB0H");
  network += DigiLine("DB0T", "JO40AA", "DB0H");
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), network));
  const RunResult r = RunProgram(KESTREL_ROUTE_EXE, {"--weak-points", "--all"}, dir.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Weak points: 3 digipeaters and 10 links whose loss cuts digipeaters off\n"
            "Cut off  Loss                Digipeaters cut off\n"
            "      7  DB0H                DB0L1, DB0L2, DB0L3, DB0L4, DB0L5 and 2 more\n"
            "      3  link DB0H - DB0C1   DB0C1, DB0C2, DB0C3\n"
            "      2  DB0C1               DB0C2, DB0C3\n"
            "      2  link DB0C1 - DB0C2  DB0C2, DB0C3\n"
            "      1  DB0C2               DB0C3\n"
            "      1  link DB0H - DB0L1   DB0L1\n"
            "      1  link DB0H - DB0L2   DB0L2\n"
            "      1  link DB0H - DB0L3   DB0L3\n"
            "      1  link DB0H - DB0L4   DB0L4\n"
            "      1  link DB0H - DB0L5   DB0L5\n"
            "      1  link DB0H - DB0L6   DB0L6\n"
            "      1  link DB0H - DB0L7   DB0L7\n"
            "      1  link DB0C2 - DB0C3  DB0C3\n");
  // Grouped: the chain C1-C2-C3 in one line with its links; H does not run
  // on into one of its seven leaves, which are alike.
  const RunResult chains = RunProgram(KESTREL_ROUTE_EXE, {"--weak-points"}, dir.Path());
  EXPECT_EQ(chains.status, 0) << chains.err;
  EXPECT_EQ(
      chains.out,
      "Weak points: 3 digipeaters and 10 links whose loss cuts digipeaters off, in 9 chains\n"
      "Cut off  Digipeaters cut off                           Chain\n"
      "      7  DB0L1, DB0L2, DB0L3, DB0L4, DB0L5 and 2 more  DB0H\n"
      "    1-3  DB0C1, DB0C2, DB0C3                           (DB0H) - DB0C1 - DB0C2 - (DB0C3)\n"
      "      1  DB0L1                                         link DB0H - DB0L1\n"
      "      1  DB0L2                                         link DB0H - DB0L2\n"
      "      1  DB0L3                                         link DB0H - DB0L3\n"
      "      1  DB0L4                                         link DB0H - DB0L4\n"
      "      1  DB0L5                                         link DB0H - DB0L5\n"
      "      1  DB0L6                                         link DB0H - DB0L6\n"
      "      1  DB0L7                                         link DB0H - DB0L7\n");

  // In a ring of one-sided links every loss leaves a one-way chain of single
  // digipeaters; the first line's part is kept.
  const std::string ring = DigiLine("DB0R1", "JO40AA", "DB0R2") +
                           DigiLine("DB0R2", "JO40AA", "DB0R3") +
                           DigiLine("DB0R3", "JO40AA", "DB0R1");
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), ring));
  const RunResult ring_run = RunProgram(KESTREL_ROUTE_EXE, {"--weak-points", "--all"}, dir.Path());
  EXPECT_EQ(ring_run.status, 0) << ring_run.err;
  EXPECT_EQ(ring_run.out,
            "Weak points: 3 digipeaters and 3 links whose loss cuts digipeaters off\n"
            "Cut off  Loss                 Digipeaters cut off\n"
            "      2  link DB0R1 -> DB0R2  DB0R2, DB0R3\n"
            "      2  link DB0R2 -> DB0R3  DB0R2, DB0R3\n"
            "      2  link DB0R3 -> DB0R1  DB0R2, DB0R3\n"
            "      1  DB0R1                DB0R3\n"
            "      1  DB0R2                DB0R3\n"
            "      1  DB0R3                DB0R2\n");
  // One-sided links in a chain point the way they are listed; a chain never
  // comes back to a digipeater it passed.
  const RunResult ring_chains = RunProgram(KESTREL_ROUTE_EXE, {"--weak-points"}, dir.Path());
  EXPECT_EQ(ring_chains.out,
            "Weak points: 3 digipeaters and 3 links whose loss cuts digipeaters off, in 5 chains\n"
            "Cut off  Digipeaters cut off  Chain\n"
            "      2  DB0R2, DB0R3         (DB0R1) -> (DB0R2) -> (DB0R3)\n"
            "      2  DB0R2, DB0R3         link DB0R3 -> DB0R1\n"
            "      1  DB0R3                DB0R1\n"
            "      1  DB0R3                DB0R2\n"
            "      1  DB0R2                DB0R3\n");

  // A line of 30 digipeaters is two chains, each too long to show whole.
  Links line(31);
  for (int n = 1; n < 30; ++n) {
    line[n].insert(n + 1);
    line[n + 1].insert(n);
  }
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), NetworkText(line)));
  const RunResult long_chains = RunProgram(KESTREL_ROUTE_EXE, {"--weak-points"}, dir.Path());
  EXPECT_EQ(
      long_chains.out,
      "Weak points: 28 digipeaters and 29 links whose loss cuts digipeaters off, in 2 chains\n"
      "Cut off  Digipeaters cut off                            Chain\n"
      "   1-15  DB016, DB017, DB018, DB019, DB020 and 10 more  (DB015) - DB016 - DB017 - DB018 - "
      "DB019 - "
      "DB020 ... 4 more ... DB025 - DB026 - DB027 - DB028 - DB029 - (DB030)\n"
      "   1-14  DB001, DB002, DB003, DB004, DB005 and 9 more   DB015 - DB014 - DB013 - DB012 - "
      "DB011 - "
      "DB010 ... 3 more ... DB006 - DB005 - DB004 - DB003 - DB002 - (DB001)\n");

  const std::string pair_only = DigiLine("DB0P", "JO40AA", "DB0Q") + DigiLine("DB0Q", "JO40AA", "");
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), pair_only));
  const RunResult none = RunProgram(KESTREL_ROUTE_EXE, {"--weak-points"}, dir.Path());
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, "No weak points: no single digipeater or link cuts any digipeater off.\n");
}

}  // namespace
}  // namespace kestrel::test
