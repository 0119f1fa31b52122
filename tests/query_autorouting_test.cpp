// F6: the route printed on the status line and drawn hop by hop, the answers
// for no route, and the answer for a call that names no digipeater.
#include <cstdio>

#include "queries/autorouting.h"
#include "query_fixture.h"

namespace kestrel::test {
namespace {

// Laid out so that no two hops share their middle: S lists A then B and both
// list D (a tie), X1-X2 is a direct link, P0..P4 a chain of four hops, and
// DB0DUP is carried by two lines that both list T.
const std::string Network =
    DigiLine("DB0S", "JN03MM", "DB0A,DB0B") +     // 1
    DigiLine("DB0A", "JN25MM", "DB0D") +          // 2
    DigiLine("DB0B", "JN23MM", "DB0D") +          // 3
    DigiLine("DB0D", "JN64MM", "") +              // 4
    DigiLine("DB0X1", "JO04MM", "DB0X2") +        // 5
    DigiLine("DB0X2", "JO34MM", "") +             // 6
    DigiLine("DB0P0", "JN07MM", "DB0P1") +        // 7
    DigiLine("DB0P1", "JN17MM", "DB0P2") +        // 8
    DigiLine("DB0P2", "JN37MM", "DB0P3") +        // 9
    DigiLine("DB0P3", "JN57MM", "DB0P4") +        // 10
    DigiLine("DB0P4", "JN67MM", "") +             // 11
    DigiLine("DB0DUP", "JO23MM", "DB0T") +        // 12
    DigiLine("DB0DUP", "JN49MM", "DB0T") +        // 13
    DigiLine("DB0T", "JO63MM", "");               // 14

// The hex escape ends before the g, which is no hex digit, so it stands for a single byte.
const std::string NoConnect = "Kein Connect m\x94glich";

class AutoroutingTest : public QueryScreen {
 protected:
  // Both calls, each closed by Enter, are queued before the query starts, because it takes its
  // typing from the keyboard buffer: source first, then destination.
  void Ask(const std::string& source, const std::string& destination) {
    Type(source);
    Type(destination);
    Autorouting();
  }
};

TEST_F(AutoroutingTest, DirectLinkWhateverCaseTyped) {
  // The second pair is typed in mixed case, yet the status line must show both calls in capitals.
  for (const auto& [source, destination] :
       {std::pair{"DB0X1", "DB0X2"}, std::pair{"db0x1", "Db0x2"}}) {
    SCOPED_TRACE(source);
    LoadNetwork(Network);
    Ask(source, destination);
    ExpectStatusLine({{1, "DB0X1"}, {50, "conn. to"}, {120, "DB0X2"}, {180, "via"}});
    EXPECT_TRUE(Marked(5));
    EXPECT_TRUE(Marked(6));
    EXPECT_TRUE(HopDrawn(5, 6));
    // Reopens the screen and empties the tables, so the next pass cannot succeed on pixels drawn
    // by this one.
    Restart();
  }
}

TEST_F(AutoroutingTest, ThreeIntermediatesAtTheirPlacesWithFourHops) {
  LoadNetwork(Network);
  Ask("DB0P0", "DB0P4");
  // Intermediates start at x 220 and stand 60 apart: 220, 280, 340.
  ExpectStatusLine({{1, "DB0P0"},
                    {50, "conn. to"},
                    {120, "DB0P4"},
                    {180, "via"},
                    {220, "DB0P1"},
                    {280, "DB0P2"},
                    {340, "DB0P3"}});
  // Entries 7 to 11 are P0 to P4, so five circles and the four hops between neighbours are looked
  // for.
  for (std::int16_t n = 7; n <= 11; ++n) EXPECT_TRUE(Marked(n)) << n;
  for (std::int16_t n = 7; n <= 10; ++n) EXPECT_TRUE(HopDrawn(n, n + 1)) << n;
}

// S-A-D and S-B-D both take two hops. B is entry 3 and A entry 2, so the route must run 1-3-4 and
// leave the hops over A undrawn.
TEST_F(AutoroutingTest, TieBetweenTwoRoutesGoesThroughTheLaterListed) {
  LoadNetwork(Network);
  Ask("DB0S", "DB0D");
  ExpectStatusLine({{1, "DB0S"}, {50, "conn. to"}, {120, "DB0D"}, {180, "via"}, {220, "DB0B"}});
  EXPECT_TRUE(HopDrawn(1, 3));
  EXPECT_TRUE(HopDrawn(3, 4));
  EXPECT_FALSE(HopDrawn(1, 2));
  EXPECT_FALSE(HopDrawn(2, 4));
}

TEST_F(AutoroutingTest, SameCallOnTwoLinesMarksBothAndStartsFromTheLater) {
  LoadNetwork(Network);
  Ask("DB0DUP", "DB0T");
  EXPECT_TRUE(Marked(12));
  EXPECT_TRUE(Marked(13));
  EXPECT_TRUE(HopDrawn(13, 14));
  EXPECT_FALSE(HopDrawn(12, 14));
  // Entry 13 is the later DB0DUP line; entry 12 lists T as well but must not become the start.
  EXPECT_EQ(13, RouteFrom);
  EXPECT_EQ(14, RouteTo);
}

TEST_F(AutoroutingTest, NoConnectionAnswers) {
  // Three ways to have no route: source and destination are the same, no chain of links joins
  // them, or the links run only the other way. DB0D lists nobody, so the way from S to D does not
  // serve from D to S.
  for (const auto& [source, destination] :
       {std::pair{"DB0S", "DB0S"}, std::pair{"DB0S", "DB0X1"}, std::pair{"DB0D", "DB0S"}}) {
    SCOPED_TRACE(std::string(source) + " -> " + destination);
    LoadNetwork(Network);
    Ask(source, destination);
    ExpectStatusLine({{60, NoConnect}});
    Restart();
  }
}

TEST_F(AutoroutingTest, UnknownCallsAreNamedAndNoEarlierNumberIsUsed) {
  struct Case {
    const char* source;
    const char* destination;
    const char* answer;
  };
  // The first call is typed in small letters with a trailing blank and must be named as DB0XX;
  // when both are unknown, one answer names them in typing order.
  for (const Case& c : {Case{"db0xx ", "DB0D", "Rufzeichen nicht gefunden: DB0XX"},
                        Case{"DB0S", "db0yy", "Rufzeichen nicht gefunden: DB0YY"},
                        Case{"db0xx", "DB0YY", "Rufzeichen nicht gefunden: DB0XX, DB0YY"}}) {
    SCOPED_TRACE(c.answer);
    LoadNetwork(Network);
    // A good request first, so both numbers hold digipeaters.
    Ask("DB0X1", "DB0X2");
    // The request before left 5 and 6 as the route's ends; a query that fell back on either would
    // not give the expected answer.
    Ask(c.source, c.destination);
    ExpectStatusLine({{1, c.answer}});
    Restart();
  }
}

TEST_F(AutoroutingTest, RoutesOfFortyNineNodesArePrintedButNotOfFifty) {
  std::string chain;
  char call[8];
  char next[8];
  // Each node lists only the next one and K50 lists none, so the sole route from K01 to K49 has 49
  // nodes. The shared locator does no harm, as only the status line is checked.
  for (int i = 1; i <= 50; ++i) {
    std::snprintf(call, sizeof call, "K%02d", i);
    std::snprintf(next, sizeof next, "K%02d", i + 1);
    chain += DigiLine(call, "JN58SD", i < 50 ? next : "");
  }
  LoadNetwork(chain);
  Ask("K01", "K49");
  PlacedTexts expected = {{1, "K01"}, {50, "conn. to"}, {120, "K49"}, {180, "via"}};
  for (int k = 2; k <= 48; ++k) {
    std::snprintf(call, sizeof call, "K%02d", k);
    // The same 60-pixel spacing as for short routes: K02 goes to 100 + 120 = 220, K48 to 2980.
    expected.emplace_back(100 + 60 * k, call);
  }
  ExpectStatusLine(expected);

  // One node more makes the route 50 long, and it must be answered as no connection although the
  // links exist. The whole status line is compared, so leftovers of the K49 answer would fail too.
  Ask("K01", "K50");
  ExpectStatusLine({{60, NoConnect}});
}

}  // namespace
}  // namespace kestrel::test
