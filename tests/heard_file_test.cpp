// The heard file's reader, writer and merge, the heard-call rule, and which
// entries of a list go stale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb_fixture.h"
#include "heard/callmatch.h"
#include "heard/heardfile.h"
#include "heard/stale.h"
#include "heard/utctime.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

// The reader counts this row as row 1, so the first data row is row 2 in its messages.
const std::string kHeader = "from,to,quality,first_heard,last_heard,broadcasts\r\n";

// Gives a time text as seconds since 1970. ASSERT would need a function returning void, hence
// EXPECT. A refused text shows through that failure, not through the -1, which is also a real
// time.
std::int64_t At(const std::string& iso) {
  std::int64_t seconds = -1;
  EXPECT_TRUE(ParseUtcIso(iso, seconds)) << iso;
  return seconds;
}

TEST(UtcTimeTest, TextAndBackAgreeAndOnlyRealTimesRead) {
  EXPECT_EQ(UtcIsoText(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(At("2026-12-24T18:03:11Z"), 1798135391);
  // -1 is 1969-12-31T23:59:59Z: before 1970 the day must round down, or the time within the day
  // would come out negative. 951782400 is the leap day of 2000, a year that 400 divides.
  for (std::int64_t t : {std::int64_t{951782400}, std::int64_t{1798135391}, std::int64_t{-1}}) {
    EXPECT_EQ(At(UtcIsoText(t)), t) << UtcIsoText(t);
  }
  EXPECT_EQ(UtcIsoText(951782400), "2000-02-29T00:00:00Z");
  std::int64_t ignored = 0;
  for (const char* bad :
       {"2026-12-24 18:03:11Z", "2026-12-24T18:03:11", "2026-02-29T00:00:00Z",
        "2026-04-31T00:00:00Z", "2026-13-01T00:00:00Z", "2026-12-24T24:00:00Z",
        "2026-12-24T18:60:00Z", "2026-12-24T18:03:11+01:00", "2026-1-24T18:03:11Z"}) {
    EXPECT_FALSE(ParseUtcIso(bad, ignored)) << bad;
  }
}

TEST(HeardCallTest, AListCallWithoutSsidTakesAnySsid) {
  struct Case {
    const char* listed;
    const char* heard;
    bool matches;
  };
  // The rule works one way: "DB0FLE " takes DB0FLE-7, but "DB0FL-7" does not take DB0FL. Blanks at
  // the end are padding, so "DB0FL  " must not pass as the start of DB0FLE. Case is ignored, and a
  // listed -0 matches the plain call.
  const Case cases[] = {
      {"DB0FLE ", "DB0FLE", true},    {"DB0FLE ", "DB0FLE-7", true}, {"DB0FLE", "DB0FLE-15", true},
      {"DB0FLE-7", "DB0FLE-7", true}, {"DB0FL-7", "DB0FL", false},   {"DB0FL-7", "DB0FL-8", false},
      {"db0fle ", "DB0FLE-1", true},  {"DB0FLE ", "DB0FLEX", false}, {"DB0FL  ", "DB0FLE", false},
      {"DB0FL-0", "DB0FL", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeardCallMatches(c.listed, c.heard), c.matches) << c.listed << " / " << c.heard;
  }
}

class HeardFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    const std::string path = dir_.File("heard.csv");
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }
  TempDir dir_;
};

TEST_F(HeardFileTest, WhatIsWrittenReadsBackSortedWithCrLf) {
  // Given in reverse of the written order, so links[0] comes back as read[1]. Quality 0 and equal
  // first and last times are valid.
  const std::vector<HeardLink> links = {
      {"DB0HUS", "DB0FLE-7", 192, At("2026-12-20T06:00:00Z"), At("2026-12-24T18:03:11Z"), 41},
      {"DB0FLE-7", "DB0HUS", 0, At("2026-12-24T18:03:11Z"), At("2026-12-24T18:03:11Z"), 1},
  };
  const std::string text = HeardFileText(links);
  EXPECT_EQ(text, kHeader +
                      "DB0FLE-7,DB0HUS,0,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,1\r\n"
                      "DB0HUS,DB0FLE-7,192,2026-12-20T06:00:00Z,2026-12-24T18:03:11Z,41\r\n");
  std::vector<HeardLink> read;
  std::string reason;
  ASSERT_TRUE(ReadHeardFile(Write(text), read, reason)) << reason;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].From, "DB0HUS");
  EXPECT_EQ(read[1].To, "DB0FLE-7");
  EXPECT_EQ(read[1].Quality, 192);
  EXPECT_EQ(read[1].FirstHeard, links[0].FirstHeard);
  EXPECT_EQ(read[1].LastHeard, links[0].LastHeard);
  EXPECT_EQ(read[1].Broadcasts, 41);
  EXPECT_EQ(HeardFileText(read), text);
}

TEST_F(HeardFileTest, CallsAreTakenInUpperCaseWithoutSsidZeroAndBlankLinesPassedOver) {
  std::vector<HeardLink> read;
  std::string reason;
  // The data row ends in LF alone and a blank line follows; both are accepted. db0hus-0 must come
  // back as DB0HUS.
  ASSERT_TRUE(ReadHeardFile(
      Write(kHeader + "db0hus-0,DB0FLE-12,7,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\n\n"), read,
      reason))
      << reason;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].From, "DB0HUS");
  EXPECT_EQ(read[0].To, "DB0FLE-12");
  // read still holds the row from above. A header without rows is a valid file, and reading it
  // must replace the old contents.
  ASSERT_TRUE(ReadHeardFile(Write(kHeader), read, reason)) << reason;
  EXPECT_TRUE(read.empty());
}

TEST_F(HeardFileTest, ABadRowIsRefusedWithItsNumber) {
  const std::string good = "DB0HUS,DB0FLE,7,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\r\n";
  struct Case {
    std::string bytes;
    std::string reason;  // after the path and ": "
  };
  // A fault after the header and one good row is on row 3. DB0HUS to DB0HUS-0 is a self link
  // because -0 is dropped before the ends are compared. 256 and -1 lie just outside the quality
  // range, and SSID 16 just above the highest, 15.
  const std::vector<Case> cases = {
      {"", "the first row is not the header"},
      {"from,to,quality,first_heard,last_heard\r\n", "the first row is not the header"},
      {kHeader + good + "DB0HUS,DB0FLE,7\r\n", "row 3: 3 cells where 6 belong"},
      {kHeader + "DB0HUSUM,DB0FLE,7,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\r\n",
       "row 2: \"DB0HUSUM\" is no call (from)"},
      {kHeader + "DB0HUS,DB0FLE-16,7,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\r\n",
       "row 2: \"DB0FLE-16\" is no call (to)"},
      {kHeader + "DB0HUS,DB0F/E,7,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\r\n",
       "row 2: \"DB0F/E\" is no call (to)"},
      {kHeader + "DB0HUS,DB0HUS-0,7,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\r\n",
       "row 2: a link from DB0HUS to itself"},
      {kHeader + "DB0HUS,DB0FLE,256,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\r\n",
       "row 2: quality \"256\" is no whole number from 0 to 255"},
      {kHeader + "DB0HUS,DB0FLE,-1,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,3\r\n",
       "row 2: quality \"-1\" is no whole number from 0 to 255"},
      {kHeader + "DB0HUS,DB0FLE,7,2026-12-24,2026-12-24T18:03:11Z,3\r\n",
       "row 2: first_heard \"2026-12-24\" is no UTC time like 2026-12-24T18:03:11Z"},
      {kHeader + "DB0HUS,DB0FLE,7,2026-12-24T18:03:11Z,2026-12-24T18:03:10Z,3\r\n",
       "row 2: first_heard is later than last_heard"},
      {kHeader + "DB0HUS,DB0FLE,7,2026-12-24T18:03:11Z,2026-12-24T18:03:11Z,0\r\n",
       "row 2: broadcasts \"0\" is no whole number of at least 1"},
      {kHeader + good + good, "row 3: the link from DB0HUS to DB0FLE stands on row 2 already"},
      {kHeader + "\"DB0HUS,DB0FLE,7\r\n", "row 2: a quoted cell is not closed"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(c.bytes);
    // One entry is put in beforehand, so the empty check below shows that a failed read clears the
    // list.
    std::vector<HeardLink> read = {HeardLink{}};
    std::string reason;
    EXPECT_FALSE(ReadHeardFile(path, read, reason)) << c.bytes;
    // Only the start is compared: the path, two characters for ": ", then the expected words. A
    // reason may go on after them.
    EXPECT_EQ(reason.substr(0, path.size() + 2 + c.reason.size()), path + ": " + c.reason);
    EXPECT_TRUE(read.empty());
  }
  std::vector<HeardLink> read;
  std::string reason;
  EXPECT_FALSE(ReadHeardFile(dir_.File("missing.csv"), read, reason));
  EXPECT_EQ(reason, dir_.File("missing.csv") + ": No such file or directory");
  EXPECT_FALSE(ReadHeardFile(dir_.Path(), read, reason));
  EXPECT_EQ(reason.rfind(dir_.Path() + ": ", 0), 0u) << reason;
}

TEST(HeardMergeTest, KeepsTheSpanSumsTheBroadcastsAndTakesTheLatestQuality) {
  std::vector<HeardLink> into = {{"A1A", "B1B", 100, 1000, 2000, 5}, {"B1B", "A1A", 50, 10, 20, 1}};
  // Direction is part of the key, so A1A to B1B and B1B to A1A merge apart. For the first, the
  // span grows from 1000-2000 to 500-2000. Its quality stays 100, since 1500 is earlier than 2000.
  MergeHeard(into, {{"A1A", "B1B", 200, 500, 1500, 2},
                    {"C1C", "A1A", 9, 30, 40, 4},
                    {"B1B", "A1A", 60, 5, 20, 1}});
  ASSERT_EQ(into.size(), 3u);
  EXPECT_EQ(into[0].Quality, 100);  // the earlier capture does not overrule the later
  EXPECT_EQ(into[0].FirstHeard, 500);
  EXPECT_EQ(into[0].LastHeard, 2000);
  EXPECT_EQ(into[0].Broadcasts, 7);
  EXPECT_EQ(into[1].Quality, 60);  // a tie goes to what is added
  EXPECT_EQ(into[1].FirstHeard, 5);
  EXPECT_EQ(into[1].Broadcasts, 2);
  EXPECT_EQ(into[2].From, "C1C");
}

class StaleTest : public DigiDbTest {};

TEST_F(StaleTest, WhatWasNotHeardWithinTheDaysOfTheNewestTimeIsStale) {
  WriteDigimap(Lines({Line("DB0AAA", "(DB0BBB,DB0CCC),A"), Line("DB0BBB", "(DB0AAA,DB0CCC),B"),
                      Line("DB0CCC", "(DB0AAA,DB0BBB),C"), Line("DB0DD-2", "(DB0AAA),D")}));
  LoadDigis(Net(), "digimap.dat");
  BuildLinks(Net(), "digimap.dat");
  // Each call in brackets is one directed link: 2 + 2 + 2 + 1 = 7.
  ASSERT_EQ(Net().LinkCount, 7);
  const std::int64_t newest = At("2026-12-24T18:00:00Z");
  const std::int64_t day = 86400;
  const std::vector<HeardLink> heard = {
      // AAA-BBB heard one way within the days, with an SSID the list leaves out.
      {"DB0BBB-3", "DB0AAA", 10, newest - 9 * day, newest, 9},
      // CCC-AAA heard only before the cutoff.
      {"DB0CCC", "DB0AAA", 10, newest - 20 * day, newest - 7 * day - 1, 9},
      // DB0DD-2 is listed with its SSID: DB0DD-1 is another station.
      {"DB0DD-1", "DB0AAA", 10, newest, newest, 1},
      // Just at the cutoff still counts.
      {"DB0CCC", "DB0BBB", 10, newest - 7 * day, newest - 7 * day, 1},
  };
  const StaleEntries stale = FindStale(Net(), heard, 7);
  EXPECT_EQ(stale.Newest, newest);
  EXPECT_EQ(UtcDateText(stale.Cutoff), "2026-12-17");
  // Entry 0 belongs to no digipeater; the list counts from 1, so the last flag is DB0DD-2. DB0AAA
  // is fresh though it stands only on the receiving side of the heard rows.
  EXPECT_EQ(stale.Digis, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(stale.StaleDigiCount, 1);
  for (int i = 1; i <= Net().LinkCount; ++i) {
    const std::string from = TrimTrailingBlanks(Net().Digis[Net().LinkFrom[i]].Call);
    const std::string to = TrimTrailingBlanks(Net().Digis[Net().LinkTo[i]].Call);
    // Hearing a pair one way keeps both directions: the row DB0BBB-3 to DB0AAA also clears DB0AAA
    // to DB0BBB. That leaves 7 - 4 = 3 stale links.
    const bool heard_pair =
        (from == "DB0AAA" && to == "DB0BBB") || (from == "DB0BBB" && to == "DB0AAA") ||
        (from == "DB0BBB" && to == "DB0CCC") || (from == "DB0CCC" && to == "DB0BBB");
    EXPECT_EQ(stale.Links[i], !heard_pair) << from << " - " << to;
  }
  EXPECT_EQ(stale.StaleLinkCount, 3);

  // With nothing heard there is no newest time to count back from, so nothing may be called stale.
  const StaleEntries nothing_known = FindStale(Net(), {}, 7);
  EXPECT_EQ(nothing_known.StaleDigiCount + nothing_known.StaleLinkCount, 0);
}

}  // namespace
}  // namespace kestrel::test
