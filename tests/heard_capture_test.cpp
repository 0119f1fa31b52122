// The capture reader and the routing-broadcast decoder on captures built
// byte by byte: every container and link type, KISS escapes and ports,
// eleven-entry frames, a table of damaged inputs, and tshark's dissection
// of the same captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "capture_bytes.h"
#include "heard/collect.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::AxAddress;
using test::RoutingEntry;
using test::RoutingFrame;
using test::TimedFrame;
using test::UiFrame;

constexpr std::uint32_t T = 1798128000;  // 2026-12-24T16:00:00Z

// Qualities 0xC0 and 0xDB are KISS's FEND and FESC, which a stream escapes.
const std::string BroadcastA = RoutingFrame("DB0AAA-7", "AAA",
                                            {{"DB0BBB", "BBB", "DB0BBB", 200},
                                             {"DB0CCC", "CCC", "DB0BBB", 150},
                                             {"DB0DDD", "DDD", "DB0DDD", 0xC0},
                                             {"DB0EEE", "EEE", "DB0DDD", 0xDB}});
// A UI frame whose PID is 0xF0 instead of the 0xCF of NET/ROM, so it has to be counted under Other
// and give no link.
const std::string Beacon = UiFrame("ID", "DB0AAA-7", 0xF0, "DB0AAA digipeater");
// An I frame carrying a NET/ROM network packet (PID 0xCF, no 0xFF signature).
const std::string NetRomPacket = AxAddress("DB0BBB", false) + AxAddress("DB0AAA-7", true) + '\x00' +
                                 '\xCF' + AxAddress("DB0AAA-7", false) +
                                 AxAddress("DB0CCC", false) + "\x07\x01\x02\x00\x00\x01";

std::string ElevenEntries() {
  // Fills a broadcast to the eleven entries that one frame may hold. Each destination is its own
  // neighbour, so each entry gives a link of its own. For i = 1 the call is DB0NB with mnemonic N1
  // and quality 101; for i = 11 it is DB0NL with N11 and 111, the values the container test looks
  // up.
  std::vector<RoutingEntry> entries;
  for (int i = 1; i <= 11; ++i) {
    const std::string call = "DB0N" + std::string(1, static_cast<char>('A' + i));
    entries.push_back({call, "N" + std::to_string(i), call, 100 + i});
  }
  return RoutingFrame("DB0BBB", "BBB", entries);
}

// Two broadcasts and two frames that are none, in an order and at times the tests count on: the
// last one at T + 60 sets the LastHeard that is expected for the links of DB0BBB.
std::vector<TimedFrame> Frames() {
  return {{T, BroadcastA}, {T + 1, Beacon}, {T + 2, NetRomPacket}, {T + 60, ElevenEntries()}};
}

// The frames with a KISS byte for link type 202, on ports 0 and 1.
std::vector<TimedFrame> KissByteFrames() {
  std::vector<TimedFrame> frames = Frames();
  // The high four bits of a KISS byte are the port and the low four the command. 0x00 and 0x10 are
  // thus both data, on ports 0 and 1, and none of these frames may be tallied as NotData.
  for (std::size_t i = 0; i < frames.size(); ++i)
    frames[i].Bytes.insert(0, 1, i % 2 ? '\x10' : '\x00');
  return frames;
}

// Starts from an empty network on each call, so counts from one input never add to those of
// another. The time in `untimed` is what frames of a KISS stream get, which carries no times; with
// an empty `station` no links from a receiving station are expected.
HeardNetwork Read(const std::string& bytes, std::int64_t untimed = 0,
                  const std::string& station = "") {
  HeardNetwork heard;
  AddCapture("test", bytes, untimed, station, heard);
  return heard;
}

// Links are directed, so FROM to TO and TO to FROM are two different searches. The result points
// into `heard.Links`: `heard` must outlive it and stay unchanged, and a temporary must not be
// passed. Null means that there is no such link, which callers assert before they read fields.
const HeardLink* FindLink(const HeardNetwork& heard, const std::string& from,
                          const std::string& to) {
  for (const HeardLink& l : heard.Links) {
    if (l.From == from && l.To == to) return &l;
  }
  return nullptr;
}

TEST(HeardCapture, EveryContainerGivesTheSameLinks) {
  // The two extra FENDs between the first frames enclose nothing and must not count as a frame.
  // The TXDELAY frame does count, but as NotData, so this stream tallies five frames where the
  // other containers tally four.
  const std::string kiss = test::KissFrame(BroadcastA) + "\xC0\xC0" + test::KissFrame(Beacon, 1) +
                           test::KissFrame("\x20", 0, 1) /* TXDELAY, no data */ +
                           test::KissFrame(NetRomPacket, 1) + test::KissFrame(ElevenEntries());
  // The last argument of PcapngFile is the timestamp resolution byte: with the high bit set the
  // rest is a power of two, so 0x8A means 2^-10 s, while a plain 9 means 10^-9 s. Both have to
  // come out as the same whole seconds.
  const struct {
    const char* name;
    std::string bytes;
    CaptureFormat format;
    bool timed;
    int not_data;
  } cases[] = {
      {"pcap, AX.25", test::PcapFile(Frames(), 3), CaptureFormat::Pcap, true, 0},
      {"pcap, big-endian", test::PcapFile(Frames(), 3, true), CaptureFormat::Pcap, true, 0},
      {"pcap, nanoseconds, AX.25 with KISS", test::PcapFile(KissByteFrames(), 202, false, true),
       CaptureFormat::Pcap, true, 0},
      {"pcapng, AX.25", test::PcapngFile(Frames(), 3), CaptureFormat::Pcapng, true, 0},
      {"pcapng, big-endian, 2^-10 s, KISS", test::PcapngFile(KissByteFrames(), 202, true, 0x8A),
       CaptureFormat::Pcapng, true, 0},
      {"pcapng, nanoseconds", test::PcapngFile(Frames(), 3, false, 9), CaptureFormat::Pcapng, true,
       0},
      {"KISS stream, two ports", kiss, CaptureFormat::Kiss, false, 1},
  };
  const std::int64_t untimed = 1700000000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HeardNetwork heard = Read(c.bytes, untimed);
    ASSERT_EQ(heard.Captures.size(), 1u);
    const CaptureSummary& s = heard.Captures[0];
    EXPECT_EQ(s.Tally.Format, c.format);
    // The streamed operand is evaluated only when the expectation fails, that is when Faults has
    // an element, so indexing it here does not touch an empty list.
    EXPECT_TRUE(s.Tally.Faults.empty()) << s.Tally.Faults[0].Text;
    EXPECT_EQ(s.Tally.Frames, 4 + c.not_data);
    EXPECT_EQ(s.Tally.NotData, c.not_data);
    EXPECT_EQ(s.Broadcasts, 2);
    EXPECT_EQ(s.Other, 2);
    // Two neighbours of DB0AAA-7 (DB0BBB named twice counts once), eleven of DB0BBB.
    ASSERT_EQ(heard.Links.size(), 13u);
    // DB0BBB is the neighbour in two entries, its own with 200 and that of DB0CCC with 150. Both
    // come from one frame, so Broadcasts stays at 1.
    const HeardLink* bbb = FindLink(heard, "DB0AAA-7", "DB0BBB");
    ASSERT_NE(bbb, nullptr);
    EXPECT_EQ(bbb->Quality, 200);
    EXPECT_EQ(bbb->Broadcasts, 1);
    EXPECT_EQ(bbb->FirstHeard, c.timed ? T : untimed);
    // The direct entry's quality, not the better one of the entry through it.
    const HeardLink* ddd = FindLink(heard, "DB0AAA-7", "DB0DDD");
    ASSERT_NE(ddd, nullptr);
    EXPECT_EQ(ddd->Quality, 0xC0);
    // DB0EEE is only a destination reached through DB0DDD, so it gets no link, yet its mnemonic is
    // still recorded, as checked below.
    EXPECT_EQ(FindLink(heard, "DB0AAA-7", "DB0EEE"), nullptr);
    const HeardLink* last = FindLink(heard, "DB0BBB", "DB0NL");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Quality, 111);
    EXPECT_EQ(last->LastHeard, c.timed ? T + 60 : untimed);
    EXPECT_EQ(heard.Mnemonics.at("DB0AAA-7"), "AAA");
    EXPECT_EQ(heard.Mnemonics.at("DB0EEE"), "EEE");
    EXPECT_EQ(heard.Mnemonics.at("DB0NL"), "N11");
  }
}

TEST(HeardCapture, BroadcastsAddUpAndTheStationHearsEverySender) {
  // The frames are out of time order on purpose: DB0BBB's at T + 300 comes after the one at T +
  // 600. DB0AAA announces DB0BBB with 90 and later with 80, and the link must end with the later
  // 80, neither the best nor the mean.
  const std::vector<TimedFrame> frames = {
      {T, RoutingFrame("DB0AAA", "AAA", {{"DB0BBB", "BBB", "DB0BBB", 90}})},
      {T + 600, RoutingFrame("DB0AAA", "AAA", {{"DB0BBB", "BBB", "DB0BBB", 80}})},
      {T + 300, RoutingFrame("DB0BBB", "BBB", {{"DB0CCC", "CCC", "DB0AAA", 70}})}};
  const HeardNetwork heard = Read(test::PcapFile(frames, 3), 0, "DB0ME");
  const HeardLink* ab = FindLink(heard, "DB0AAA", "DB0BBB");
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(ab->Broadcasts, 2);
  EXPECT_EQ(ab->FirstHeard, T);
  EXPECT_EQ(ab->LastHeard, T + 600);
  EXPECT_EQ(ab->Quality, 80);
  // Without an entry for the neighbour itself, the best quality through it.
  const HeardLink* ba = FindLink(heard, "DB0BBB", "DB0AAA");
  ASSERT_NE(ba, nullptr);
  EXPECT_EQ(ba->Quality, 70);
  const HeardLink* me_a = FindLink(heard, "DB0ME", "DB0AAA");
  ASSERT_NE(me_a, nullptr);
  EXPECT_EQ(me_a->Broadcasts, 2);
  ASSERT_NE(FindLink(heard, "DB0ME", "DB0BBB"), nullptr);
  // DB0AAA to DB0BBB and back, and DB0ME to each of the two senders. DB0CCC is only a destination
  // and adds none.
  EXPECT_EQ(heard.Links.size(), 4u);
}

// The links of `heard` as "FROM TO QUALITY" lines, for comparing.
std::vector<std::string> LinkLines(const HeardNetwork& heard) {
  std::vector<std::string> lines;
  for (const HeardLink& l : heard.Links)
    lines.push_back(l.From + " " + l.To + " " + std::to_string(l.Quality));
  // Sorted so that a comparison does not depend on the order in which links were collected.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A file cut anywhere gives no link that the whole file does not give, and a
// fault for every cut inside a record.
TEST(HeardCapture, EveryCutOfAFileOrAFrameIsCountedNeverAWrongLink) {
  const std::vector<std::string> whole = LinkLines(Read(test::PcapFile({{T, BroadcastA}}, 3)));
  const std::string file = test::PcapFile({{T, BroadcastA}}, 3);
  for (std::size_t n = 0; n < file.size(); ++n) {
    SCOPED_TRACE("file cut to " + std::to_string(n) + " bytes");
    const HeardNetwork heard = Read(file.substr(0, n));
    EXPECT_TRUE(heard.Links.empty());
    // The pcap file header is 24 bytes long, so a cut at 24 leaves a complete file without records
    // and no fault. Each other length, zero included, ends inside the file header or inside the
    // single record and must give exactly one fault.
    EXPECT_EQ(heard.Captures[0].Tally.Faults.size(), n == 24 ? 0u : 1u);
  }
  for (std::size_t k = 0; k < BroadcastA.size(); ++k) {
    SCOPED_TRACE("frame cut to " + std::to_string(k) + " bytes");
    const HeardNetwork heard = Read(test::PcapFile({{T, BroadcastA.substr(0, k)}}, 3));
    const CaptureSummary& s = heard.Captures[0];
    // A cut at an entry's end leaves a shorter broadcast, which is one.
    const bool at_entry_end = k >= 23 && (k - 23) % 21 == 0;
    // Addresses, control and PID take 16 bytes, the signature and mnemonic 7, and each entry 21.
    // The cuts to 23, 44, 65 and 86 bytes therefore still are broadcasts, the first of them
    // without any entry.
    EXPECT_EQ(s.Broadcasts, at_entry_end ? 1 : 0);
    // Each frame ends up in exactly one place: a fault, a broadcast or another kind of frame. None
    // is lost and none is counted twice.
    EXPECT_EQ(s.Tally.Faults.size() + s.Broadcasts + s.Other, 1u);
    // This holds because BroadcastA lists each neighbour's own entry before the entries reached
    // through it. With the order reversed, a cut between them would leave the indirect quality, a
    // line that the whole frame does not give.
    for (const std::string& line : LinkLines(heard))
      EXPECT_TRUE(std::count(whole.begin(), whole.end(), line)) << line;
  }
}

TEST(HeardCapture, EveryFlippedExtensionBitDamagesTheFrame) {
  // Every byte of the two addresses, and of the calls of each entry.
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < 14; ++i) positions.push_back(i);
  for (std::size_t e = 0; e < 4; ++e) {
    // An entry is a 7-byte call, a 6-byte mnemonic, the neighbour's 7-byte call and a quality
    // byte. The offsets 0 to 6 and 13 to 19 cover the two calls; the mnemonic and the quality are
    // left out because bit 0 is ordinary data there.
    const std::size_t start = 16 + 7 + e * 21;
    for (std::size_t i = 0; i < 7; ++i) {
      positions.push_back(start + i);
      positions.push_back(start + 13 + i);
    }
  }
  for (const std::size_t at : positions) {
    SCOPED_TRACE("bit 0 of byte " + std::to_string(at) + " flipped");
    std::string frame = BroadcastA;
    // In an address, bit 0 is 0 in each byte but the last of the field, where 1 ends it. A flip
    // thus ends a field too early or lets it run on, and damage in one entry must discard the
    // whole frame with its intact entries.
    frame[at] = static_cast<char>(frame[at] ^ 1);
    const HeardNetwork heard = Read(test::PcapFile({{T, frame}}, 3));
    ASSERT_EQ(heard.Captures[0].Tally.Faults.size(), 1u);
    EXPECT_EQ(heard.Captures[0].Tally.Faults[0].Frame, 1);
    EXPECT_TRUE(heard.Links.empty());
  }
}

TEST(HeardCapture, DamagedInputsAreCountedAndNamed) {
  // One entry over the limit of eleven. The remainder keeps each call at the six characters an
  // AX.25 address can hold, so the calls of entries 10 and 11 repeat those of 0 and 1.
  std::vector<RoutingEntry> twelve;
  for (int i = 0; i < 12; ++i)
    twelve.push_back({"DB0XX" + std::to_string(i % 10), "X", "DB0YYY", 1});
  std::string endless;
  for (int i = 0; i < 10; ++i) endless += AxAddress("DB0AAA", false);
  std::string huge =
      test::PcapFile({}, 3) + std::string(8, '\0') + std::string(4, '\xFF') + std::string(4, '\0');
  const std::string pcapng = test::PcapngFile({{T, BroadcastA}}, 3);
  const std::string kiss = test::KissFrame(BroadcastA);
  const std::string unended = kiss.substr(0, kiss.size() - 1);
  // `frames` and `frame` differ by where the damage lies. A record that cannot be read is not
  // counted, but the fault names the number it would have had, as with the cut header after one
  // good frame: 1 and 2. Frame 0 means a fault of the file as a whole, such as pcap's link type in
  // the file header; pcapng's unknown type is reported at the frame instead.
  const struct {
    const char* name;
    std::string bytes;
    int frames;        // frames counted
    int frame;         // the fault's frame number
    const char* text;  // part of what it says
  } cases[] = {
      {"a frame of 0 bytes", test::PcapFile({{T, ""}, {T, BroadcastA}}, 3), 2, 1,
       "a record of 0 bytes"},
      {"a 4 GB length field", huge, 0, 1,
       "a record of 4294967295 bytes, but 0 are left in the file"},
      {"a record header cut off", test::PcapFile({{T, BroadcastA}}, 3) + "12345678", 1, 2,
       "the record header is cut off after 8 bytes"},
      {"an unknown link type, pcap", test::PcapFile({{T, BroadcastA}}, 1), 0, 0,
       "link type 1, neither"},
      {"an unknown link type, pcapng", test::PcapngFile({{T, BroadcastA}}, 105), 1, 1,
       "link type 105, neither"},
      {"a pcapng block running past the end", pcapng.substr(0, pcapng.size() - 4), 0, 1,
       "a block of 140 bytes, but 136 are left"},
      {"a KISS stream that never ends a frame", unended, 1, 1,
       "the stream ends inside this frame, 108 bytes without a closing FEND"},
      {"a KISS escape of nothing", std::string("\xC0\x00\xDB\x41\xC0", 5), 1, 1,
       "FESC followed by 0x41, neither TFEND nor TFESC"},
      {"a table of no multiple of 21", test::PcapFile({{T, BroadcastA + "x"}}, 3), 1, 1,
       "85 bytes after its header, no multiple of 21"},
      {"twelve entries", test::PcapFile({{T, RoutingFrame("DB0AAA", "AAA", twelve)}}, 3), 1, 1,
       "12 entries, more than 11"},
      {"an address field that never ends", test::PcapFile({{T, endless + "\x03\xCF"}}, 3), 1, 1,
       "does not end after 10 addresses"},
      {"an address field of the destination alone",
       test::PcapFile({{T, AxAddress("NODES", true) + "\x03"}}, 3), 1, 1,
       "ends after the destination"},
      {"a broadcast cut in its header",
       test::PcapFile({{T, UiFrame("NODES", "DB0AAA", 0xCF,
                                   "\xFF"
                                   "AA")}},
                      3),
       1, 1, "cut off in its header, 3 bytes"},
      {"no capture at all", "DB0FLE  JO44RS", 0, 0, "neither pcap, pcapng nor a KISS stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HeardNetwork heard = Read(c.bytes);
    const CaptureTally& t = heard.Captures[0].Tally;
    EXPECT_EQ(t.Frames, c.frames);
    ASSERT_EQ(t.Faults.size(), 1u);
    EXPECT_EQ(t.Faults[0].Frame, c.frame);
    EXPECT_NE(t.Faults[0].Text.find(c.text), std::string::npos) << t.Faults[0].Text;
  }
  // The good frame behind a damaged one is still read.
  EXPECT_EQ(Read(test::PcapFile({{T, ""}, {T, BroadcastA}}, 3)).Links.size(), 2u);
}

// What tshark prints for each frame of `file`: number, source, whether it
// is a routing broadcast, the mnemonic. Empty when tshark cannot run.
std::vector<std::string> TsharkLines(const std::string& dir, const std::string& file) {
  const test::RunResult run = test::RunProgram(
      "/usr/bin/env",
      {"tshark", "-n", "-r", file, "-T", "fields", "-E", "separator=|", "-e", "frame.number", "-e",
       "_ws.col.Source", "-e", "_ws.col.Info", "-e", "netrom.name"},
      dir, 60);
  std::vector<std::string> lines;
  // A failed run gives an empty list, which cannot equal the four lines expected for each capture,
  // so the comparison fails instead of passing unnoticed.
  if (run.status != 0) return lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream split(line);
    for (std::string part; std::getline(split, part, '|');) f.push_back(part);
    // getline yields no part after a final separator, so a row with an empty mnemonic splits into
    // three fields. The resize makes f[3] exist before it is read.
    f.resize(4);
    const bool routing = f[2].find("routing table frame") != std::string::npos;
    while (!f[3].empty() && f[3].back() == ' ') f[3].pop_back();
    lines.push_back(f[0] + " " + f[1] + (routing ? " routing " + f[3] : " other"));
  }
  return lines;
}

bool TsharkInstalled() {
  return test::RunProgram("/usr/bin/env", {"tshark", "--version"}, ".", 60).status == 0;
}

TEST(HeardCapture, TsharkAgreesOnTheBroadcastsTheirSendersAndMnemonics) {
  if (!TsharkInstalled())
    GTEST_SKIP() << "tshark is not installed (scripts/dev.sh test installs it)";
  test::TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
  } captures[] = {
      {"ax25.pcap", test::PcapFile(Frames(), 3)},
      {"kiss.pcap", test::PcapFile(KissByteFrames(), 202, true)},
      {"ax25.pcapng", test::PcapngFile(Frames(), 3)},
      {"kiss.pcapng", test::PcapngFile(KissByteFrames(), 202, false, 9)},
  };
  for (const auto& c : captures) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(test::WriteFileBytes(dir.File(c.name), c.bytes));
    std::vector<std::string> ours;
    // Builds one line per frame in the very format of TsharkLines, so both lists can be compared
    // whole, including the order and numbering of the frames.
    ReadCapture(c.bytes, 0, [&](const CapturedFrame& frame) {
      NodesBroadcast b;
      std::string damage;
      const FrameKind kind = DecodeFrame(frame.Bytes, b, damage);
      // The source as tshark shows it, also of frames that are no broadcast.
      const std::string source = frame.Bytes.size() >= 14 ? [&] {
        std::string call;
        for (int i = 7; i < 13; ++i) {
          // AX.25 stores each character shifted left by one bit: 'D', 0x44, is sent as 0x88. The
          // cast to unsigned comes first because a negative char would carry its sign into the
          // shift. Spaces only pad the call to six characters.
          const char ch = static_cast<char>(static_cast<unsigned char>(frame.Bytes[i]) >> 1);
          if (ch != ' ') call += ch;
        }
        // The SSID sits in bits 1 to 4 of the seventh address byte; 0 is written without a suffix,
        // so DB0AAA-7 keeps its number and DB0BBB stays bare.
        const int ssid = (static_cast<unsigned char>(frame.Bytes[13]) >> 1) & 15;
        return ssid ? call + "-" + std::to_string(ssid) : call;
      }() : std::string();
      ours.push_back(std::to_string(frame.Number) + " " + source +
                     (kind == FrameKind::Broadcast ? " routing " + b.Mnemonic : " other"));
      if (kind == FrameKind::Broadcast) {
        // Checks the decoder's sender against the address taken directly from the frame's bytes,
        // independently of what tshark prints.
        EXPECT_EQ(b.Sender, source);
      }
    });
    const std::vector<std::string> theirs = TsharkLines(dir.Path(), dir.File(c.name));
    EXPECT_EQ(theirs, ours);
  }
}

}  // namespace
}  // namespace kestrel
