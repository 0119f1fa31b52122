// F7 with --extras: digipeaters taken out of service and back in, their
// crossed-out markers, and the routes of F6 that keep off them.
#include "extras_fixture.h"
#include "machine/keyboard.h"
#include "map/mapdraw.h"
#include "map/markers.h"
#include "map/outofservice.h"
#include "queries/lastroute.h"

namespace kestrel::test {
namespace {

// Split in two because a hex escape takes in every hex digit that follows: written in one piece,
// the "e" of "er" would become part of \xE1. The bytes are code page 437, where E1 is the sharp s.
const std::string Out =
    " au\xE1"
    "er Betrieb";
const std::string NoConnect = "Kein Connect m\x94glich";

// The tests name digipeaters by their line in ExtrasNetwork, counted from 1: DB0X is 2, DB0L2 is
// 4, DB0I is 7.
class OutOfServiceTest : public ExtrasScreen {
 protected:
  // The dark grey cross through n's marker.
  static bool CrossedOut(std::int16_t n) {
    // Samples the four points three pixels off the centre on both diagonals; all must have colour
    // 8, so half a cross does not count.
    for (int d : {-3, 3}) {
      if (Pixel(X(n) + d, Y(n) + d) != 8 || Pixel(X(n) + d, Y(n) - d) != 8) return false;
    }
    return true;
  }
  // Stops short of column 500 and row 460, so that grey in the panel or on the status line is not
  // taken for a cross.
  static bool AnyGreyOnMap() {
    for (int y = 0; y < 460; ++y) {
      for (int x = 0; x < 500; ++x) {
        if (Pixel(x, y) == 8) return true;
      }
    }
    return false;
  }
};

TEST_F(OutOfServiceTest, RouteTakesTheLongWayAroundADigipeaterOut) {
  // First the short way with all in service, to show that the detour below comes from DB0X being
  // out.
  Route("DB0S", "DB0D");
  ExpectStatusLine({{1, "DB0S"}, {50, "conn. to"}, {120, "DB0D"}, {180, "via"}, {220, "DB0X"}});

  // Typed in small letters; the answer gives the call in capitals.
  ToggleService("db0x");
  ExpectStatusLine({{1, "DB0X" + Out + " - 1 Digipeater" + Out}});
  EXPECT_TRUE(Marked(2));
  EXPECT_TRUE(CrossedOut(2));

  Route("DB0S", "DB0D");
  ExpectStatusLine({{1, "DB0S"},
                    {50, "conn. to"},
                    {120, "DB0D"},
                    {180, "via"},
                    {220, "DB0L1"},
                    {280, "DB0L2"},
                    {340, "DB0L3"}});
  EXPECT_TRUE(HopDrawn(1, 3));
  EXPECT_TRUE(HopDrawn(5, 6));
  // Line numbers, both ends included: DB0S, DB0L1, DB0L2, DB0L3, DB0D.
  EXPECT_EQ((std::vector<std::int16_t>{1, 3, 4, 5, 6}), LastRoute);
}

TEST_F(OutOfServiceTest, NoConnectionSaysHowManyAreOutWhenTheyStandInTheWay) {
  // One digipeater out on each of the two ways, so nothing connects DB0S with DB0D any more.
  ToggleService("DB0X");
  ToggleService("DB0L2");
  ExpectStatusLine({{1, "DB0L2" + Out + " - 2 Digipeater" + Out}});
  struct Case {
    const char* source;
    const char* destination;
    std::string answer;
  };
  // The count is added only where putting digipeaters back would open a way. DB0I has no links at
  // all, so its answer stays plain.
  for (const Case& c : {Case{"DB0S", "DB0D", NoConnect + " - 2 Digipeater" + Out},
                        Case{"DB0S", "DB0X", NoConnect + " - 2 Digipeater" + Out},  // an end out
                        Case{"DB0S", "DB0I", NoConnect}}) {  // no way even with all in service
    SCOPED_TRACE(std::string(c.source) + " -> " + c.destination);
    // A made-up earlier route, so that the empty list afterwards shows that the failed search
    // cleared it.
    LastRoute = {1, 2};
    Route(c.source, c.destination);
    ExpectStatusLine({{60, c.answer}});
    EXPECT_TRUE(LastRoute.empty());
  }
}

TEST_F(OutOfServiceTest, TheLastDigipeaterOfTheListIsCounted) {
  ToggleService("DB0I");  // line 7, the last
  ExpectStatusLine({{1, "DB0I" + Out + " - 1 Digipeater" + Out}});
  EXPECT_EQ((std::vector<std::int16_t>{7}), DigisOutOfService());
  EXPECT_TRUE(CrossedOut(7));
}

TEST_F(OutOfServiceTest, ACallListedTwiceGoesOutAndBackOnBothLines) {
  // The second DB0X has another locator, so its marker and cross stand elsewhere on the map. One
  // entry moves both lines, and the count is of lines, not calls: 2.
  LoadNetwork(ExtrasNetwork + DigiLine("DB0X", "JO40MM", ""));  // DB0X on lines 2 and 8
  ToggleService("DB0X");
  ExpectStatusLine({{1, "DB0X" + Out + " - 2 Digipeater" + Out}});
  EXPECT_EQ((std::vector<std::int16_t>{2, 8}), DigisOutOfService());
  EXPECT_TRUE(CrossedOut(2));
  EXPECT_TRUE(CrossedOut(8));
  ToggleService("DB0X");
  ExpectStatusLine({{1, "DB0X wieder in Betrieb - 0 Digipeater" + Out}});
  EXPECT_TRUE(DigisOutOfService().empty());
}

TEST_F(OutOfServiceTest, SecondTimePutsBackAndTheCrossGoes) {
  ToggleService("DB0X");
  ToggleService("DB0X");
  ExpectStatusLine({{1, "DB0X wieder in Betrieb - 0 Digipeater" + Out}});
  EXPECT_FALSE(IsOutOfService(2));
  // The map has no colour 8 of its own here, so a single grey pixel would be a remnant of the
  // cross.
  EXPECT_FALSE(AnyGreyOnMap());
  Route("DB0S", "DB0D");
  ExpectStatusLine({{1, "DB0S"}, {50, "conn. to"}, {120, "DB0D"}, {180, "via"}, {220, "DB0X"}});
}

TEST_F(OutOfServiceTest, EmptyEntryPutsAllBack) {
  ToggleService("DB0X");
  ToggleService("DB0L2");
  // An empty call puts both back at once, where a named one changes only its own lines.
  ToggleService("");
  ExpectStatusLine({{1, "Alle Digipeater in Betrieb"}});
  EXPECT_TRUE(DigisOutOfService().empty());
  EXPECT_FALSE(AnyGreyOnMap());
}

TEST_F(OutOfServiceTest, EscChangesNothingEvenWithAnEmptyEntry) {
  ToggleService("DB0X");
  // With Enter each entry would change something: the empty one puts all back, DB0X returns to
  // service, DB0L2 goes out as a second.
  for (const std::string typed : {"", "DB0X", "DB0L2"}) {
    SCOPED_TRACE(typed);
    for (char ch : typed) PushKeyCode(static_cast<std::uint8_t>(ch));
    // Code 27 is Esc. The keys are queued by hand before ChangeService() reads them, since this
    // entry must end with Esc.
    PushKeyCode(27);
    ChangeService();
    ExpectStatusLine({{1,
                       "Keine \x8E"
                       "nderung - 1 Digipeater" +
                           Out}});
    EXPECT_EQ((std::vector<std::int16_t>{2}), DigisOutOfService());
  }
}

TEST_F(OutOfServiceTest, UnknownCallChangesNothing) {
  ToggleService("DB0X");
  ToggleService("db0zz");
  ExpectStatusLine({{1, "Rufzeichen nicht gefunden: DB0ZZ"}});
  EXPECT_EQ((std::vector<std::int16_t>{2}), DigisOutOfService());
}

TEST_F(OutOfServiceTest, CrossStaysAfterRedrawZoomAndAllMarkers) {
  ToggleService("DB0X");
  DrawMapAfresh();
  EXPECT_TRUE(CrossedOut(2));
  EXPECT_FALSE(CrossedOut(4));
  ApplyZoomPreset('0');
  EXPECT_TRUE(CrossedOut(2));
  DrawMap();
  EXPECT_TRUE(CrossedOut(2));
  ApplyZoomPreset('0');
  DrawAllDigis();
  EXPECT_TRUE(CrossedOut(2));
  // Shows that DB0L2's marker is there, so the missing cross below does not merely come from a
  // missing marker.
  EXPECT_TRUE(Marked(4));
  EXPECT_FALSE(CrossedOut(4));
}

}  // namespace
}  // namespace kestrel::test
