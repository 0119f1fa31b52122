// F6 on the map and kestrel-route give the same route for the same pair of
// calls, on the bundled sample and on the largest list the tables hold.
#include <cctype>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/route.h"
#include "queries/autorouting.h"
#include "query_fixture.h"

namespace kestrel::test {
namespace {

class RouteAgreementTest : public QueryScreen {
 protected:
  // Asks F6 and the tool for `pairs` random pairs of the loaded list, typing
  // every other call in lower case; returns how many of them F6 showed.
  int CompareRandomPairs(int pairs, unsigned seed) {
    const std::string file = (std::filesystem::current_path() / "digimap.dat").string();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> line(1, DigiCount);
    int shown = 0;
    for (int trial = 0; trial < pairs; ++trial) {
      const std::string from = Typed(line(random), trial % 2 == 1);
      const std::string to = Typed(line(random), trial % 3 == 1);
      Type(from);
      Type(to);
      Autorouting();
      if (RouteFrom == RouteTo) continue;  // the same digipeater: no route to compare
      const bool f6_shows = RouteLength < MaxShownRoute;
      const std::vector<int> f6_route(RouteList.begin() + 1,
                                      RouteList.begin() + 1 + (RouteLength == NoRouteLength ? 0 : RouteLength));

      const RunResult tool = RunProgram(KESTREL_ROUTE_EXE, {"--json", "--file", file, from, to}, ".");
      SCOPED_TRACE(from + " to " + to);
      EXPECT_EQ(tool.status, f6_route.empty() ? 1 : 0) << tool.err;
      EXPECT_EQ(RouteNumbers(tool.out), f6_route);
      shown += f6_shows ? 1 : 0;
    }
    return shown;
  }

 private:
  static std::string Typed(int n, bool lower) {
    std::string call = TrimTrailingBlanks(Digis[n].Call);
    if (lower) {
      for (char& c : call) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return call;
  }

  // The digipeater numbers of the tool's route, in order.
  static std::vector<int> RouteNumbers(const std::string& json) {
    std::vector<int> numbers;
    const std::regex number("\\{\"position\":[0-9]+,\"number\":([0-9]+)");
    for (std::sregex_iterator it(json.begin(), json.end(), number), end; it != end; ++it) {
      numbers.push_back(std::stoi((*it)[1]));
    }
    return numbers;
  }
};

TEST_F(RouteAgreementTest, OnTheBundledSample) {
  LoadNetwork(ReadFileBytes(std::string(KESTREL_SOURCE_DIR) + "/sample/digimap.dat"));
  ASSERT_GT(DigiCount, 500);
  EXPECT_GT(CompareRandomPairs(60, 6), 40);
}

TEST_F(RouteAgreementTest, OnTheLargestList) {
  TempDir made;
  const RunResult make = RunProgram(KESTREL_MAKE_MAX_NETWORK_EXE, {made.Path()}, made.Path());
  ASSERT_EQ(make.status, 0) << make.err;
  LoadNetwork(ReadFileBytes(made.File("digimap.dat")));
  ASSERT_EQ(DigiCount, MaxDigis);
  // Routes of 50 digipeaters and more are compared too, though F6 shows none.
  EXPECT_GT(CompareRandomPairs(60, 1000), 20);
}

}  // namespace
}  // namespace kestrel::test
