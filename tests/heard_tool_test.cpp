// kestrel-heard on a small list and a capture built byte by byte: the report
// with the SSID and station rules, the heard file kept across runs, and the
// list brought up to date.
#include <gtest/gtest.h>

#include "capture_bytes.h"
#include "heard/heardfile.h"
#include "test_support.h"
#include "tools/heard/tool.h"

namespace kestrel {
namespace {

using test::RoutingFrame;

constexpr std::uint32_t T = 1798128000;  // 2026-12-24T16:00:00Z

// DB0CC-2 is listed with its SSID, the others without.
const char* const List =
    "DB0AAA  JO62QM   1  438.300     (DB0BBB,DB0CC-2),Aaa\r\n"
    "DB0BBB  JO62QN   1  438.300     (DB0AAA),Bbb\r\n"
    "DB0CC-2 JO62QO   1  438.300     (DB0AAA),Ccc\r\n"
    "DB0DDD  JO62QP   1  438.300     (DB0EEE),Ddd\r\n"
    "DB0EEE  JO62QQ   1  438.300     (DB0DDD),Eee\r\n";

// The first frame gives three links from DB0AAA-7, the second, a minute later, one from DB0BBB
// back to it. In each row destination and neighbour are the same call, so the row tells of a
// direct link.
std::string Capture() {
  return test::PcapFile(
      {{T, RoutingFrame("DB0AAA-7", "AAA",
                        {{"DB0BBB", "BBB", "DB0BBB", 200},
                         {"DB0DDD", "DDD", "DB0DDD", 150},
                         {"DB0CC-3", "CCC", "DB0CC-3", 100}})},
       {T + 60, RoutingFrame("DB0BBB", "BBB", {{"DB0AAA-7", "AAA", "DB0AAA-7", 190}})}},
      3);
}

class HeardTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::WriteFileBytes(dir_.File("net.dat"), List));
    ASSERT_TRUE(test::WriteFileBytes(dir_.File("nodes.pcap"), Capture()));
  }
  // Runs the tool in the test's directory, so plain file names work in the arguments and come back
  // without a path in the messages.
  test::RunResult Run(const std::vector<std::string>& args) {
    return test::RunToolInProcess(RunHeardTool, args, dir_.Path());
  }
  test::TempDir dir_;
};

// DB0AAA-7 is DB0AAA, whose list call has no SSID; DB0CC-3 is not DB0CC-2.
TEST_F(HeardTool, ReportsTheLinksAgainstTheListWithTheSsidRule) {
  const test::RunResult r = Run({"--list", "net.dat", "nodes.pcap"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The four directed links fold into pairs of list entries. Both directions between DB0AAA-7 and
  // DB0BBB make one heard pair, and DB0AAA with DB0DDD is the one the list lacks. DB0CC-3 has no
  // entry, so its link stays out of the pairs and it is shown as an unknown call. DB0DDD counts as
  // heard though it sent nothing: being named in a row is enough.
  EXPECT_EQ(r.out,
            "nodes.pcap: pcap, 2 frames, 2 routing broadcasts, 0 other passed over, 0 damaged\n"
            "links heard: 4\n"
            "  DB0AAA-7  DB0BBB    200 2026-12-24T16:00:00Z  2026-12-24T16:00:00Z  1 broadcast\n"
            "  DB0AAA-7  DB0CC-3   100 2026-12-24T16:00:00Z  2026-12-24T16:00:00Z  1 broadcast\n"
            "  DB0AAA-7  DB0DDD    150 2026-12-24T16:00:00Z  2026-12-24T16:00:00Z  1 broadcast\n"
            "  DB0BBB    DB0AAA-7  190 2026-12-24T16:01:00Z  2026-12-24T16:01:00Z  1 broadcast\n"
            "links of the list heard: 1\n"
            "  DB0AAA   DB0BBB\n"
            "links of the list not heard: 2\n"
            "  DB0AAA   DB0CC-2\n"
            "  DB0DDD   DB0EEE\n"
            "links heard that the list lacks: 1\n"
            "  DB0AAA   DB0DDD\n"
            "calls heard that the list does not hold: 1\n"
            "  DB0CC-3   CCC\n"
            "digipeaters of the list never heard: 2\n"
            "  DB0CC-2\n"
            "  DB0EEE\n");
}

TEST_F(HeardTool, TheStationsSendersAreItsNeighbours) {
  const test::RunResult r =
      Run({"--file", "net.dat", "--station", "db0eee", "--json", "nodes.pcap"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The station becomes the near end of a link to each sender. Its quality is 0, as no row in the
  // capture gives one for that direction.
  EXPECT_NE(r.out.find("{\"from\":\"DB0EEE\",\"to\":\"DB0AAA-7\",\"quality\":0"), std::string::npos)
      << r.out;
  // The two senders add two pairs with DB0EEE to the pair DB0AAA-DB0DDD. Numbers are places in the
  // list from 1, and each pair stands once, lower number first.
  EXPECT_NE(
      r.out.find(
          "\"links_heard_not_in_list\":[\n"
          "{\"a\":{\"call\":\"DB0AAA\",\"number\":1},\"b\":{\"call\":\"DB0DDD\",\"number\":4}},\n"
          "{\"a\":{\"call\":\"DB0AAA\",\"number\":1},\"b\":{\"call\":\"DB0EEE\",\"number\":5}},\n"
          "{\"a\":{\"call\":\"DB0BBB\",\"number\":2},\"b\":{\"call\":\"DB0EEE\",\"number\":5}}]"),
      std::string::npos)
      << r.out;
  // DB0EEE is now heard as the station, which leaves only DB0CC-2.
  EXPECT_NE(r.out.find("\"never_heard\":[\n{\"call\":\"DB0CC-2\",\"number\":3}]"),
            std::string::npos)
      << r.out;
}

TEST_F(HeardTool, TheHeardFileAddsUpRunAfterRun) {
  // The first run creates heard.csv; the second adds the same capture to it, 1 + 1 = 2 broadcasts
  // for each of the same four links. Unlike --update, this needs no --force when the file exists.
  for (int run = 1; run <= 2; ++run) {
    const test::RunResult r =
        Run({"--list", "net.dat", "--write-heard", "heard.csv", "nodes.pcap"});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::vector<HeardLink> links;
  std::string reason;
  ASSERT_TRUE(ReadHeardFile(dir_.File("heard.csv"), links, reason)) << reason;
  ASSERT_EQ(links.size(), 4u);
  for (const HeardLink& l : links) EXPECT_EQ(l.Broadcasts, 2) << l.From << " " << l.To;
  // 51 is the header's 49 characters plus CRLF.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("heard.csv")).substr(0, 51),
            "from,to,quality,first_heard,last_heard,broadcasts\r\n");
}

TEST_F(HeardTool, UpdateAddsTheHeardLinksAndDropsTheStaleOnesOnlyWhenAsked) {
  test::RunResult r = Run({"--list", "net.dat", "--update", "new.dat", "nodes.pcap"});
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(
                "new.dat:1: DB0AAA: link to DB0DDD added, heard 1 time, last 2026-12-24T16:00:00Z\n"
                "new.dat: 1 link added, 0 taken out\n"),
            std::string::npos)
      << r.out;
  // The list starts with 2 + 1 + 1 + 1 + 1 = 6 links and only DB0AAA's line gains one. DB0DDD's
  // line stays as it was: the capture has that link only from DB0AAA-7.
  EXPECT_NE(r.out.find("new.dat: 5 digipeaters, 7 links,"), std::string::npos) << r.out;
  std::string list = List;
  list.replace(list.find("DB0CC-2),Aaa"), 12, "DB0CC-2,DB0DDD),Aaa");
  EXPECT_EQ(test::ReadFileBytes(dir_.File("new.dat")), list);

  r = Run({"--list", "net.dat", "--update", "new.dat", "nodes.pcap"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "kestrel-heard: new.dat exists; --force replaces it\n");

  // Newest time T+60: the links of DB0CC-2 and DB0DDD-DB0EEE were not heard.
  r = Run(
      {"--list", "net.dat", "--update", "new.dat", "--drop-stale", "0", "--force", "nodes.pcap"});
  // Links are counted per line of the list, so the two unheard pairs, each written at both ends,
  // make four. DB0AAA-DB0BBB stays because the second frame, at the newest time, has it. DB0AAA to
  // DB0DDD was last heard a minute earlier and is still added.
  EXPECT_NE(r.out.find("new.dat: 1 link added, 4 taken out\n"), std::string::npos) << r.out;
  // A digipeater that loses its last link keeps its line, with empty brackets.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("new.dat")),
            "DB0AAA  JO62QM   1  438.300     (DB0BBB,DB0DDD),Aaa\r\n"
            "DB0BBB  JO62QN   1  438.300     (DB0AAA),Bbb\r\n"
            "DB0CC-2 JO62QO   1  438.300     (),Ccc\r\n"
            "DB0DDD  JO62QP   1  438.300     (),Ddd\r\n"
            "DB0EEE  JO62QQ   1  438.300     (),Eee\r\n");
}

TEST_F(HeardTool, RefusesWhatItCannotDo) {
  // --list and --file both name the list, so one of each is refused just like --list given twice.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--list", "net.dat"}, "no capture to read"},
      {{"--list", "net.dat", "--drop-stale", "3", "nodes.pcap"}, "--drop-stale goes with --update"},
      {{"--list", "net.dat", "--at", "yesterday", "nodes.pcap"}, "--at needs a UTC time"},
      {{"--list", "net.dat", "--list", "net.dat", "nodes.pcap"}, "the list is named twice"},
      {{"--list", "net.dat", "--file", "net.dat", "nodes.pcap"}, "--file is given twice"},
      {{"--list", "net.dat", "missing.pcap"},
       "kestrel-heard: missing.pcap cannot be read: No such file"},
  };
  for (const auto& c : cases) {
    const test::RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(HeardTool, AKissStreamTakesItsTimeFromAt) {
  ASSERT_TRUE(test::WriteFileBytes(
      dir_.File("tnc.kiss"),
      test::KissFrame(RoutingFrame("DB0DDD", "DDD", {{"DB0EEE", "EEE", "DB0EEE", 9}}))));
  // KISS frames carry no time of their own, so --at supplies it, and first and last heard come out
  // the same.
  const test::RunResult r = Run({"--list", "net.dat", "--at", "2026-12-24T18:03:11Z", "tnc.kiss"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find(
          "  DB0DDD    DB0EEE    9   2026-12-24T18:03:11Z  2026-12-24T18:03:11Z  1 broadcast\n"),
      std::string::npos)
      << r.out;
}

// The sample capture is what its generator writes, and shows what the
// generator changed: three digipeaters and four links switched off (13 links
// of the list unheard), four new links, one node the list lacks.
TEST(HeardSample, TheSampleCaptureIsItsGeneratorsAndShowsItsChanges) {
  test::TempDir dir;
  // The comparison below needs the script to write the same bytes on every run, so its output must
  // not depend on the clock or on unseeded random numbers.
  const test::RunResult made = test::RunProgram(
      KESTREL_PYTHON,
      {std::string(KESTREL_SOURCE_DIR) + "/scripts/make_sample_capture.py", dir.File("made.pcap")},
      dir.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string sample = std::string(KESTREL_SOURCE_DIR) + "/sample/";
  // EXPECT_EQ would print both binary files when they differ; comparing inside EXPECT_TRUE leaves
  // only the message.
  EXPECT_TRUE(test::ReadFileBytes(dir.File("made.pcap")) ==
              test::ReadFileBytes(sample + "nodes.pcap"))
      << "sample/nodes.pcap is not what scripts/make_sample_capture.py writes";
  const test::RunResult r = test::RunToolInProcess(
      RunHeardTool, {"--list", sample + "digimap.dat", sample + "nodes.pcap"}, dir.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  // The longer texts tie a count to the lines right after it, so a right number with wrong calls
  // fails too.
  for (const char* line :
       {"links of the list not heard: 13\n", "links heard that the list lacks: 4\n",
        "calls heard that the list does not hold: 1\n  DB0XMS    XMAS\n",
        "digipeaters of the list never heard: 4\n  DB0WES\n  DB0HEG\n  OE5XBR\n  F6KBO\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace kestrel
