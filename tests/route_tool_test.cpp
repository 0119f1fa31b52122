// kestrel-route run in-process on small built networks (a child process
// where the process's own output matters): the route with its distances and
// bearings, routes without out-of-service digipeaters, alternatives, reach,
// the answers for bad input, and the output formats.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "query_fixture.h"
#include "test_support.h"
#include "tools/route/tool.h"

namespace kestrel::test {
namespace {

// Writes the network as digimap.dat into a fresh temporary folder and runs the tool there, so no
// call sees a file left by an earlier one. The folder object stays in scope until the run has
// returned. The write is checked with EXPECT_TRUE because ASSERT_TRUE returns without a value and
// would not compile in a function that has a result.
RunResult RouteTool(const std::string& network, const std::vector<std::string>& args) {
  TempDir dir;
  EXPECT_TRUE(WriteFileBytes(dir.File("digimap.dat"), network));
  return RunToolInProcess(RunRouteTool, args, dir.Path());
}

// Every "call":"..." of a JSON text in order.
std::vector<std::string> JsonCalls(const std::string& json, const std::string& key = "call") {
  std::vector<std::string> calls;
  // The key goes into the pattern unescaped, so it must hold no regex metacharacters. The opening
  // quote in front of it keeps a longer key that merely ends in the same letters from matching.
  // The value runs to the next quote, so an escaped quote inside a value would cut it short.
  const std::regex pattern("\"" + key + "\":\"([^\"]*)\"");
  // The iterator keeps a pointer to the pattern and iterators into the text, so both must outlive
  // the loop. A default-constructed iterator marks the end.
  for (std::sregex_iterator it(json.begin(), json.end(), pattern), end; it != end; ++it) {
    calls.push_back((*it)[1]);
  }
  return calls;
}

// Four corners of a rectangle near the equator: JJ00MA-JJ00MM is half a
// degree of latitude, JJ00MM-JJ10MM two degrees of longitude at 0.5208 deg N.
// A lists B, B lists C, C lists D.
const std::string Corners = DigiLine("DB0A", "JJ00MA", "DB0B", "Start") +
                            DigiLine("DB0B", "JJ00MM", "DB0C", "Nord") +
                            DigiLine("DB0C", "JJ10MM", "DB0D", "Ost", " 1", " 144.800") +
                            DigiLine("DB0D", "JJ10MA", "", "S\x81" "d", " 2");

// The calls are typed in mixed case, while the expected output shows them as the list spells them.
// The links run one way only, A to B to C to D, which is enough for this direction.
TEST(RouteToolTest, RouteWithHopDistancesAndBearingsWorkedOutByHand) {
  // Half a degree of latitude: 6371 km * 0.5 * pi / 180 = 55.597 km, due north.
  // Two degrees of longitude at latitude phi = 0.5208: 2 R asin(cos phi sin 1 deg)
  // = 222.380 km, bearing 90 (the great circle's turn is 0.009 deg).
  // Back south: 55.597 km at 180. Total 333.574 km.
  const RunResult r = RouteTool(Corners, {"db0a", "Db0D"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole text is compared, so a changed column width or heading fails here too. The first row
  // has dashes because no hop leads to the source. The byte 81 in the list is u umlaut in code
  // page 437 and must come out as the UTF-8 pair C3 BC. The literals are split before "d" because
  // d is a hex digit and would otherwise join the escape.
  EXPECT_EQ(r.out,
            "Route from DB0A to DB0D\n"
            "#  Call  Locator  Class    Frequency  Hop km  Bearing  Description\n"
            "1  DB0A  JJ00MA   TheNet   438.300         -        -  Start\n"
            "2  DB0B  JJ00MM   TheNet   438.300      55.6       0\xC2\xB0  Nord\n"
            "3  DB0C  JJ10MM   FlexNet  144.800     222.4      90\xC2\xB0  Ost\n"
            "4  DB0D  JJ10MA   BBS      438.300      55.6     180\xC2\xB0  S\xC3\xBC" "d\n"
            "3 hops, 333.6 km\n");
  EXPECT_EQ(r.err, "");

  const RunResult json = RouteTool(Corners, {"--json", "DB0A", "DB0D"});
  EXPECT_EQ(json.status, 0) << json.err;
  // The pairs are searched as adjacent text, so the order of these JSON fields is part of what is
  // held fixed, as is the rounding to one decimal: 333.574 becomes 333.6.
  EXPECT_NE(json.out.find("\"hops\":3,\"distance_km\":333.6"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"hop_km\":222.4,\"bearing_deg\":90"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"description\":\"S\xC3\xBC" "d\""), std::string::npos) << json.out;
}

TEST(RouteToolTest, GeoJsonHasOneLineStringPerHop) {
  const RunResult r = RouteTool(Corners, {"--geojson", "DB0A", "DB0D"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Exactly two points fit this pattern, so a hop drawn with more points is not counted. Numbers
  // may hold only digits, a minus and a point, which rules out exponents. The calls may have one
  // character after DB0, which suits Corners but not networks with longer calls. Route 0 is the
  // plain route, and hops count from 1.
  const std::regex hop(
      "\\{\"type\":\"Feature\",\"geometry\":\\{\"type\":\"LineString\",\"coordinates\":\\[\\[[-0-9.]+,[-0-9.]+\\],"
      "\\[[-0-9.]+,[-0-9.]+\\]\\]\\},\"properties\":\\{\"route\":0,\"hop\":([0-9]+),\"from\":\"(DB0.)\",\"to\":\"(DB0.)\"");
  std::vector<std::string> hops;
  for (std::sregex_iterator it(r.out.begin(), r.out.end(), hop), end; it != end; ++it) {
    // Each match becomes a short text such as "1:DB0A>DB0B", so one comparison covers the number,
    // the direction and the order of the hops.
    hops.push_back((*it)[1].str() + ":" + (*it)[2].str() + ">" + (*it)[3].str());
  }
  EXPECT_EQ(hops, (std::vector<std::string>{"1:DB0A>DB0B", "2:DB0B>DB0C", "3:DB0C>DB0D"})) << r.out;
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(r.out.rfind("{\"type\":\"FeatureCollection\",\"features\":[", 0), 0u);
}

TEST(RouteToolTest, GeoJsonCoordinatesAreLongitudeThenLatitude) {
  // JJ00MA is the sub-square centre 1.041667 E, 0.020833 N; JJ00MM lies
  // half a degree north of it.
  const RunResult r = RouteTool(Corners, {"--geojson", "DB0A", "DB0B"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::smatch first;
  // This has to be an ASSERT: without a match the groups are empty and std::stod would throw. The
  // groups are iterators into r.out, so r must stay alive while they are read.
  ASSERT_TRUE(std::regex_search(
      r.out, first,
      std::regex("\"coordinates\":\\[\\[([-0-9.]+),([-0-9.]+)\\],\\[([-0-9.]+),([-0-9.]+)\\]\\]")))
      << r.out;
  // M is the thirteenth letter, so in longitude it starts at 12 * 2/24 = 1 degree, and half a
  // sub-square adds 1/24, giving 1.041667. In latitude A gives 0 + 1/48 = 0.020833, and M gives
  // 12/24 + 1/48 = 0.520833. Had the two been swapped, 0.020833 would stand first. The tolerance
  // demands about six decimals in the output.
  EXPECT_NEAR(std::stod(first[1]), 1.041667, 1e-6);
  EXPECT_NEAR(std::stod(first[2]), 0.020833, 1e-6);
  EXPECT_NEAR(std::stod(first[3]), 1.041667, 1e-6);
  EXPECT_NEAR(std::stod(first[4]), 0.520833, 1e-6);
}

// Two ways from S to T: the short one over M, the long one over L1, L2.
const std::string TwoWays = DigiLine("DB0S", "JO40AA", "DB0M,DB0L1") +  // 1
                            DigiLine("DB0M", "JO41AA", "DB0T") +        // 2
                            DigiLine("DB0L1", "JO50AA", "DB0L2") +      // 3
                            DigiLine("DB0L2", "JO51AA", "DB0T") +       // 4
                            DigiLine("DB0T", "JO42AA", "DB0S");         // 5

TEST(RouteToolTest, AvoidTakesTheOtherWayOrFindsNone) {
  // The cases cover both spellings of the option, a comma list and a repeated option. Avoiding M
  // leaves the way over L1 and L2. Avoiding M together with either L cuts both ways, and the
  // fourth case would find a route if the second --avoid replaced the first instead of adding to
  // it.
  const struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> route;
  } cases[] = {
      {{"DB0S", "DB0T"}, 0, {"DB0S", "DB0M", "DB0T"}},
      {{"--avoid", "db0m", "DB0S", "DB0T"}, 0, {"DB0S", "DB0L1", "DB0L2", "DB0T"}},
      {{"--avoid=DB0M,DB0L2", "DB0S", "DB0T"}, 1, {}},
      {{"--avoid", "DB0M", "--avoid", "DB0L1", "DB0S", "DB0T"}, 1, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--json");
    const RunResult r = RouteTool(TwoWays, args);
    SCOPED_TRACE(r.out + r.err);
    EXPECT_EQ(r.status, c.status);
    // Reading starts at the route field so that a call given earlier in the JSON is not counted as
    // a hop. If the field were absent, find would give npos and substr would throw, which also
    // fails the test.
    std::vector<std::string> route = JsonCalls(r.out.substr(r.out.find("\"route\":")));
    EXPECT_EQ(route, c.route);
    // An empty array would give the same empty list of calls, so null is checked separately.
    if (c.status == 1) {
      EXPECT_NE(r.out.find("\"route\":null"), std::string::npos);
    }
  }
  const RunResult text = RouteTool(TwoWays, {"--avoid", "DB0M,DB0L1", "DB0S", "DB0T"});
  // Status 1 means a sound question with no route as its answer, which goes to standard output.
  // Bad input gives 2.
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out, "No route from DB0S to DB0T without DB0M, DB0L1.\n");
}

// From S to T: a direct link, three routes of two hops over A, B and C, and a
// route of three hops over B again and D.
const std::string ManyWays = DigiLine("DB0S", "JO40AA", "DB0T,DB0A,DB0B,DB0C") +  // 1
                             DigiLine("DB0A", "JO41AA", "DB0T") +                 // 2
                             DigiLine("DB0B", "JO50AA", "DB0T,DB0D") +            // 3
                             DigiLine("DB0C", "JO51AA", "DB0T,DB0E") +            // 4
                             DigiLine("DB0D", "JO52AA", "DB0T") +                 // 5
                             DigiLine("DB0E", "JO53AA", "DB0F") +                 // 6
                             DigiLine("DB0F", "JO54AA", "DB0T") +                 // 7
                             DigiLine("DB0T", "JO42AA", "");                      // 8

TEST(RouteToolTest, AlternativesShareNoIntermediateAndSayWhenFewerExist) {
  const RunResult r = RouteTool(ManyWays, {"--json", "--alternatives", "9", "DB0S", "DB0T"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::vector<std::string>> routes;
  // The newline after the bracket is needed: the bottleneck object also has a "digipeaters" array,
  // but its calls follow the bracket on the same line, so it does not match and is not taken for a
  // route.
  const std::regex route_object("\"digipeaters\":\\[\n([^\\]]*)\\]");
  for (std::sregex_iterator it(r.out.begin(), r.out.end(), route_object), end; it != end; ++it) {
    routes.push_back(JsonCalls((*it)[1].str()));
  }
  // The direct link, then the two-hop routes (the search's tie rule puts the
  // later listed first), then nothing: D needs B and F needs C, both used.
  ASSERT_EQ(routes.size(), 4u) << r.out;
  EXPECT_EQ(routes[0], (std::vector<std::string>{"DB0S", "DB0T"}));
  std::set<std::string> used;
  for (std::size_t i = 1; i < routes.size(); ++i) {
    ASSERT_EQ(routes[i].front(), "DB0S");
    ASSERT_EQ(routes[i].back(), "DB0T");
    EXPECT_EQ(routes[i].size(), 3u);
    // The loop skips the first and last call, since all routes share S and T. insert reports false
    // for a call already in the set, which would mean that two routes pass the same intermediate.
    for (std::size_t k = 1; k + 1 < routes[i].size(); ++k) {
      EXPECT_TRUE(used.insert(routes[i][k]).second) << routes[i][k] << " on two routes";
    }
  }
  // Together with three routes of one intermediate each, this shows that A, B and C are each used
  // once, without fixing which comes first.
  EXPECT_EQ(used, (std::set<std::string>{"DB0A", "DB0B", "DB0C"}));
  // The number asked for is given back as typed, 9, although only three alternatives exist.
  EXPECT_NE(r.out.find("\"alternatives_asked\":9,"), std::string::npos);

  // With A avoided, B and C remain beside the direct link, so there are two alternatives and no
  // third heading. The closing sentence then names only B and C, because A is already out of the
  // network searched.
  const RunResult text = RouteTool(ManyWays, {"--alternatives", "5", "--avoid", "DB0A", "DB0S", "DB0T"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Alternative 2\n"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Alternative 3\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(
                "Only 2 of 5 alternatives: every way from DB0S to DB0T but the direct link passes "
                "DB0B or DB0C.\n"),
            std::string::npos)
      << text.out;
}

// S reaches M over A or B, then N, then T: every way passes M and N.
const std::string Narrow = DigiLine("DB0S", "JO40AA", "DB0A,DB0B") +
                           DigiLine("DB0A", "JO41AA", "DB0M") + DigiLine("DB0B", "JO50AA", "DB0M") +
                           DigiLine("DB0M", "JO51AA", "DB0N") + DigiLine("DB0N", "JO52AA", "DB0T") +
                           DigiLine("DB0T", "JO53AA", "");
// The fewest hops from S to T pass X and Y; two other ways exist, one over X,
// the other over Y, so the first route leaves none.
const std::string Trap = DigiLine("DB0S", "JO40AA", "DB0X,DB0P") +
                         DigiLine("DB0X", "JO41AA", "DB0Y,DB0Q") +
                         DigiLine("DB0Y", "JO50AA", "DB0T") + DigiLine("DB0Q", "JO51AA", "DB0R") +
                         DigiLine("DB0R", "JO52AA", "DB0T") + DigiLine("DB0P", "JO53AA", "DB0P2") +
                         DigiLine("DB0P2", "JO54AA", "DB0Y") + DigiLine("DB0T", "JO42AA", "");

TEST(RouteToolTest, FewerAlternativesThanAskedNameWhatEveryWayPasses) {
  // "and" joins digipeaters that every way passes one after the other, such as M and N. "or" joins
  // a set of which each way passes one. "ways" counts the direct link too, so ManyWays has 4 ways
  // but 3 alternatives. In Trap the first route S-X-Y-T uses up both X and Y, though S-X-Q-R-T and
  // S-P-P2-Y-T share nothing. No bottleneck explains the lack of an alternative there, hence null
  // and a different sentence.
  const struct {
    const char* name;
    std::string network;
    std::vector<std::string> args;
    std::string last_line;
    std::string bottleneck;  // the JSON's
  } cases[] = {
      {"two digipeaters in a row",
       Narrow,
       {"--alternatives", "2", "DB0S", "DB0T"},
       "No alternative: every way from DB0S to DB0T passes DB0M and DB0N.",
       "{\"ways\":1,\"digipeaters\":[\"DB0M\",\"DB0N\"],\"direct_link\":false}"},
      {"one of three, beside the direct link",
       ManyWays,
       {"--alternatives", "9", "DB0S", "DB0T"},
       "Only 3 of 9 alternatives: every way from DB0S to DB0T but the direct link passes DB0A, "
       "DB0B or DB0C.",
       "{\"ways\":4,\"digipeaters\":[\"DB0A\",\"DB0B\",\"DB0C\"],\"direct_link\":true}"},
      {"the direct link alone",
       DigiLine("DB0S", "JO40AA", "DB0T") + DigiLine("DB0T", "JO41AA", "DB0S"),
       {"--alternatives", "1", "DB0S", "DB0T"},
       "No alternative: the direct link is the only way from DB0S to DB0T.",
       "{\"ways\":1,\"digipeaters\":[],\"direct_link\":true}"},
      {"other routes than the fewest-hop one would give more",
       Trap,
       {"--alternatives", "1", "DB0S", "DB0T"},
       "No alternative: no further route avoids the intermediate digipeaters of the routes above.",
       "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult text = RouteTool(c.network, c.args);
    EXPECT_EQ(text.status, 0) << text.err;
    // The search starts at size - 2 to step over the final newline, so it finds the one before the
    // last line. If there is just one line, rfind gives npos, and npos + 1 wraps to 0, which takes
    // the whole text.
    EXPECT_EQ(text.out.substr(text.out.rfind('\n', text.out.size() - 2) + 1), c.last_line + "\n")
        << text.out;
    std::vector<std::string> json_args = c.args;
    json_args.insert(json_args.begin(), "--json");
    const RunResult json = RouteTool(c.network, json_args);
    // The closing brace and newline are part of the search text, so the bottleneck must be the
    // last field of the JSON.
    EXPECT_NE(json.out.find(",\n\"bottleneck\":" + c.bottleneck + "}\n"), std::string::npos)
        << json.out;
  }
  // Without --alternatives the JSON has no bottleneck.
  EXPECT_EQ(RouteTool(Narrow, {"--json", "DB0S", "DB0T"}).out.find("bottleneck"),
            std::string::npos);
}

TEST(RouteToolTest, SampleFromFlensburgToZittauPassesBautzen) {
  TempDir dir;
  // The list is the bundled sample, copied as a file, so the test calls the runner directly
  // instead of going through RouteTool.
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  const RunResult r =
      RunToolInProcess(RunRouteTool, {"--alternatives", "3", "DB0FLE", "DB0ZIT"}, dir.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  // The leading newline demands that the sentence starts a line of its own. Status 0 stands beside
  // it: a route was found, and a lack of alternatives is no failure.
  EXPECT_NE(r.out.find("\nNo alternative: every way from DB0FLE to DB0ZIT passes DB0BAU.\n"),
            std::string::npos)
      << r.out;
}

// S reaches A and B in one hop, C over B, D over C; E lists S but nothing
// lists E; F is alone.
const std::string ReachNet = DigiLine("DB0S", "JO40AA", "DB0A,DB0B") +  // 1
                             DigiLine("DB0A", "JO41AA", "") +           // 2
                             DigiLine("DB0B", "JO50AA", "DB0C") +       // 3
                             DigiLine("DB0C", "JO51AA", "DB0D") +       // 4
                             DigiLine("DB0D", "JO52AA", "") +           // 5
                             DigiLine("DB0E", "JO53AA", "DB0S") +       // 6
                             DigiLine("DB0F", "JO54AA", "");            // 7

TEST(RouteToolTest, ReachGivesHopsAndNextDigipeaterThenTheUnreached) {
  // The source is not counted, so seven entries give "of 6". Next is the first digipeater on the
  // way, not the one before the target: D is reached over B and C and shows B. E has a link to S,
  // but links count in one direction only, so E stays unreached. Rows without a description end
  // after the class, with no trailing blanks.
  const RunResult r = RouteTool(ReachNet, {"--reach", "db0s"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Reach from DB0S: 4 of 6 digipeaters reached\n"
            "Hops  Call  Next  Class   Description\n"
            "   1  DB0A  DB0A  TheNet\n"
            "   1  DB0B  DB0B  TheNet\n"
            "   2  DB0C  DB0B  TheNet\n"
            "   3  DB0D  DB0B  TheNet\n"
            "   -  DB0E  -     TheNet\n"
            "   -  DB0F  -     TheNet\n"
            "2 cannot be reached (Hops -).\n");

  // With C avoided, D loses its only way and its hops become null. C itself has no row at all,
  // which tells an avoided digipeater from one that cannot be reached.
  const RunResult avoided = RouteTool(ReachNet, {"--json", "--reach=DB0S", "--avoid", "DB0C"});
  EXPECT_EQ(avoided.status, 0) << avoided.err;
  const std::regex row("\"call\":\"(DB0.)\",\"hops\":([0-9]+|null)");
  std::vector<std::string> rows;
  for (std::sregex_iterator it(avoided.out.begin(), avoided.out.end(), row), end; it != end; ++it) {
    rows.push_back((*it)[1].str() + "=" + (*it)[2].str());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"DB0A=1", "DB0B=1", "DB0D=null", "DB0E=null", "DB0F=null"}))
      << avoided.out;
}

TEST(RouteToolTest, CallsInAnyCaseAndTheLastOfTwoLinesWins) {
  // Two lines carry DB0DUP; only the second lists DB0T.
  const std::string network = DigiLine("DB0DUP", "JO40AA", "") + DigiLine("DB0DUP", "JO41AA", "DB0T") +
                              DigiLine("DB0T", "JO42AA", "");
  const RunResult r = RouteTool(network, {"--json", "dB0dUp", "db0t"});
  // The status already tells the two entries apart: the first DB0DUP lists nothing, so starting
  // from it would give no route and status 1.
  EXPECT_EQ(r.status, 0) << r.err;
  // The locator is compared because both entries carry the same call. JO41AA belongs to the second
  // line.
  EXPECT_EQ(JsonCalls(r.out, "locator"), (std::vector<std::string>{"JO41AA", "JO42AA"})) << r.out;
}

// A call with code page 437's A and O umlauts (8E, 99), one listed in lower
// case, and one whose field holds an SSID.
const std::string OddCalls = DigiLine("DB0FLE", "JO44RS", "DB0\x8E\x99U") +
                             DigiLine("DB0\x8E\x99U", "JO44SM", "db0low,DB0FLE") +
                             DigiLine("db0low", "JO44TH", "DB0X-1,DB0\x8E\x99U") +
                             DigiLine("DB0X-1", "JO54BH", "db0low");

TEST(RouteToolTest, EveryCallOfTheListCanBeNamedAndAnSsidIsLeftAside) {
  // An exact entry comes before any cutting of an SSID: DB0X-1 is in the list and is used without
  // a note, while DB0FLE-7 is not and falls back to DB0FLE with one. The note goes to standard
  // error, so standard output stays fit for further processing. Calls are shown as the list has
  // them, which is why db0low stays in lower case.
  const struct {
    std::vector<std::string> args;
    std::string first_line;  // of standard output
    std::string err;
  } cases[] = {
      {{"DB0FLE", "DB0\xC3\x84\xC3\x96U"}, "Route from DB0FLE to DB0\xC3\x84\xC3\x96U", ""},
      {{"db0fle", "db0\xC3\xA4\xC3\xB6u"}, "Route from DB0FLE to DB0\xC3\x84\xC3\x96U", ""},
      {{"DB0FLE", "DB0LOW"}, "Route from DB0FLE to db0low", ""},
      {{"DB0FLE", "db0x-1"}, "Route from DB0FLE to DB0X-1", ""},
      {{"DB0FLE-7", "DB0LOW-15"},
       "Route from DB0FLE to db0low",
       "kestrel-route: DB0FLE-7 taken as DB0FLE, the call without its SSID\n"
       "kestrel-route: DB0LOW-15 taken as db0low, the call without its SSID\n"},
      {{"--avoid", "DB0\xC3\x84\xC3\x96U-2", "DB0FLE", "DB0X-1"},
       "No route from DB0FLE to DB0X-1 without DB0\xC3\x84\xC3\x96U.",
       "kestrel-route: --avoid: DB0\xC3\x84\xC3\x96U-2 taken as DB0\xC3\x84\xC3\x96U, the call "
       "without its SSID\n"},
      {{"--reach", "DB0FLE-0"},
       "Reach from DB0FLE: 3 of 3 digipeaters reached",
       "kestrel-route: DB0FLE-0 taken as DB0FLE, the call without its SSID\n"},
  };
  for (const auto& c : cases) {
    // Indexing args[1] needs at least two arguments in every case, which a new case must keep to.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const RunResult r = RouteTool(OddCalls, c.args);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.first_line) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
  // Nothing close is the call typed; an SSID that is none is part of the call.
  const struct {
    // An SSID runs from 0 to 15 without a leading zero. "-16" and "-07" are therefore part of the
    // call, and nine characters exceed the limit of 7. In DB0FLX-7 the ending is an SSID, so the
    // call is short enough but unknown. The length counts characters, not bytes: the first case
    // has 6 characters in 8 bytes of UTF-8 and is not called too long.
    std::string typed, message;
  } wrong[] = {
      {"DB0\xC3\x84\xC3\x96V",
       "DB0\xC3\x84\xC3\x96V? no digipeater has this call; did you mean DB0\xC3\x84\xC3\x96U\n"},
      {"DB0FLX-7", "DB0FLX-7? no digipeater has this call; did you mean DB0FLE\n"},
      {"DB0FLE-16", "DB0FLE-16: longer than a call (7 characters)\n"},
      {"DB0FLE-07", "DB0FLE-07: longer than a call (7 characters)\n"},
  };
  for (const auto& c : wrong) {
    const RunResult r = RouteTool(OddCalls, {"DB0FLE", c.typed});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "kestrel-route: " + c.message);
  }
}

TEST(RouteToolTest, BadInputIsSaidPlainlyWithStatusTwo) {
  // DB0XYZ and DB0XYA differ in one letter, so DB0XYY is one edit from both and gets both, in list
  // order. DB0XZY is one swap from DB0XYZ but two edits from DB0XYA, so only the closer one is
  // named. DB0ABC stands between them in the list and must not appear.
  const std::string Near = DigiLine("DB0XYZ", "JO40AA", "DB0XYA") + DigiLine("DB0ABC", "JO41AA", "") +
                           DigiLine("DB0XYA", "JO42AA", "");
  TempDir unreadable;  // a folder where a file is expected
  const struct {
    const char* name;
    std::string network;
    std::vector<std::string> args;
    // In ManyWays all eight calls are one edit from DB0G, and the message stops after the first
    // three of the list. Messages repeat a call as it was typed, such as db0ab, and those about an
    // avoided call name the option first.
    std::string message;
  } cases[] = {
      {"unknown call",
       Near,
       {"DB0XYY", "DB0ABC"},
       "kestrel-route: DB0XYY? no digipeater has this call; did you mean DB0XYZ, DB0XYA\n"},
      {"two letters the wrong way round are one edit",
       Near,
       {"DB0XZY", "DB0ABC"},
       "kestrel-route: DB0XZY? no digipeater has this call; did you mean DB0XYZ\n"},
      {"only the closest, three at most",
       ManyWays,
       {"DB0S", "DB0G"},
       "kestrel-route: DB0G? no digipeater has this call; did you mean DB0S, DB0A, DB0B\n"},
      {"unknown call to avoid",
       Near,
       {"--avoid", "db0ab", "DB0XYZ", "DB0XYA"},
       "kestrel-route: --avoid: db0ab? no digipeater has this call; did you mean DB0ABC\n"},
      {"nothing close",
       ManyWays,
       {"DB0S", "ZZ9ZZZ"},
       "kestrel-route: ZZ9ZZZ? no digipeater has this call\n"},
      {"same call twice",
       ManyWays,
       {"DB0S", "db0s"},
       "kestrel-route: DB0S and db0s name the same digipeater: a route needs two\n"},
      {"end avoided",
       ManyWays,
       {"--avoid", "DB0A,DB0T", "DB0S", "DB0T"},
       "kestrel-route: --avoid: DB0T is an end of the route, not a digipeater on the way\n"},
      {"call longer than the field",
       ManyWays,
       {"DB0S", "DB0TTTTT"},
       "kestrel-route: DB0TTTTT: longer than a call (7 characters)\n"},
      {"empty call", ManyWays, {"DB0S", ""}, "kestrel-route: an empty call names no digipeater\n"},
      {"empty list", "", {"DB0S", "DB0T"}, "kestrel-route: digimap.dat holds no digipeater\n"},
      {"list of blank lines",
       "\r\n\r\n",
       {"--weak-points"},
       "kestrel-route: digimap.dat holds no digipeater\n"},
      {"list that cannot be read",
       ManyWays,
       {"--file", unreadable.Path(), "DB0S", "DB0T"},
       "kestrel-route: " + unreadable.Path() + " cannot be read: "},
      {"missing list",
       ManyWays,
       {"--file", "nowhere.dat", "DB0S", "DB0T"},
       "kestrel-route: nowhere.dat cannot be read: No such file or directory (error 2)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = RouteTool(c.network, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Only the beginning is compared, because the reason for failing to read a folder comes after
    // the expected text and is left open here. The other messages end with their newline, so their
    // first line is still checked in full.
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
  }
}

TEST(RouteToolTest, UsageErrorsGoToStandardErrorWithTheUsage) {
  // These are the wrong command lines: too few or too many operands, a count that is no number, is
  // negative or is absent, two output formats at once, modes or options that exclude each other,
  // and an unknown option. The network is a good one throughout, so the arguments alone cause the
  // error.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"DB0S"},
      {"DB0S", "DB0T", "DB0A", "digimap.dat"},
      {"--alternatives", "x", "DB0S", "DB0T"},
      {"--alternatives", "-1", "DB0S", "DB0T"},
      {"--alternatives"},
      {"--json", "--geojson", "DB0S", "DB0T"},
      {"--reach", "DB0S", "DB0T", "digimap.dat"},
      {"--reach", "DB0S", "--weak-points"},
      {"--weak-points", "--avoid", "DB0A"},
      {"--reach", "DB0S", "--geojson"},
      {"--colour", "DB0S", "DB0T"},
  };
  for (const auto& args : cases) {
    const RunResult r = RouteTool(ManyWays, args);
    // The first case has no arguments, so args[0] may be read only after the check for empty.
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The message must come first and the usage after it. Bad input, by contrast, gives the
    // message without the usage.
    EXPECT_EQ(r.err.rfind("kestrel-route: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: kestrel-route"), std::string::npos) << r.err;
  }
}

TEST(RouteToolTest, HelpVersionAndAFailedWrite) {
  const RunResult help = RouteTool(ManyWays, {"--help"});
  // Help that was asked for is a success and goes to standard output, unlike the usage printed
  // after an error.
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: kestrel-route", 0), 0u);
  EXPECT_NE(help.out.find("one-sided"), std::string::npos);
  const RunResult version = RouteTool(ManyWays, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("kestrel-route [0-9.]+\n"))) << version.out;

  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), ManyWays));
  // On Linux, writes to /dev/full fail as if the disk were full, which needs a real standard
  // output and so a child process. exec replaces the shell, so the status is the tool's own. The
  // single quotes allow blanks in the path of the program, but not a single quote.
  const RunResult full =
      RunProgram("/bin/sh", {"-c", std::string("exec '") + KESTREL_ROUTE_EXE + "' DB0S DB0T >/dev/full"}, dir.Path());
  // The route from DB0S to DB0T exists, so the 2 can come only from the failed write. A caller
  // must not see success when the output was lost.
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.err.find("kestrel-route: standard output could not be written"), std::string::npos) << full.err;
}

}  // namespace
}  // namespace kestrel::test
