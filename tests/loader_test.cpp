// The digipeater loader and the reading patterns the other readers share.
#include <gtest/gtest.h>

#include <string>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb_fixture.h"
#include "runtime/runtime.h"

namespace kestrel {
namespace {

using LoadDigisTest = test::DigiDbTest;

TEST_F(LoadDigisTest, ReadsTheFixedColumnsOfEveryLine) {
  // Counted from 1, the call takes columns 1 to 7, the locator 9 to 15, the kind 17 to 18 and the
  // frequency 20 to 27; the columns between them are dropped.
  WriteDigimap(
      "DB0MUC  JN58SD   3  438.300   1 (DB0AGS),M\x81nchen\r\n"
      "db0x    jo62qm   8  144.800 R01 (),Berlin\r\n");
  LoadDigis(Net(), "digimap.dat");
  ASSERT_EQ(Net().DigiCount, 2);
  EXPECT_EQ(Net().Digis[1].Call, "DB0MUC ");
  EXPECT_EQ(Net().Digis[1].Locator, "JN58SD ");
  EXPECT_EQ(Net().Digis[1].Kind, " 3");
  EXPECT_EQ(Net().Digis[1].Frequency, " 438.300");
  // Fields are kept as written; only the locator conversion folds case.
  EXPECT_EQ(Net().Digis[2].Call, "db0x   ");
  EXPECT_EQ(Net().Digis[2].Locator, "jo62qm ");
  // For jo62qm, J and 6 give 0 + 12 degrees, Q adds 16/12, and half a subsquare adds 1/24, making
  // 13.375. Binary floating point holds that value exactly, unlike the latitude, which is compared
  // with a tolerance.
  EXPECT_EQ(static_cast<long double>(Net().Digis[2].Lon), 13.375L);
  EXPECT_NEAR(static_cast<double>(Net().Digis[2].Lat), 52.5208333333, 1e-9);
}

TEST_F(LoadDigisTest, ShortAndBlankLinesGiveShortAndEmptyFields) {
  // The lines end inside the locator, at once, and inside the call. Fields after the end must come
  // out empty instead of taking characters from the next line.
  WriteDigimap("DB0ABC  JO62\r\n\r\nDB0\r\n");
  LoadDigis(Net(), "digimap.dat");
  ASSERT_EQ(Net().DigiCount, 3);
  EXPECT_EQ(Net().Digis[1].Call, "DB0ABC ");
  EXPECT_EQ(Net().Digis[1].Locator, "JO62");
  EXPECT_EQ(Net().Digis[1].Kind, "");
  EXPECT_EQ(Net().Digis[1].Frequency, "");
  for (int n : {2, 3}) {
    EXPECT_EQ(Net().Digis[n].Locator, "");
    EXPECT_EQ(Net().Digis[n].Kind, "");
    EXPECT_EQ(Net().Digis[n].Frequency, "");
  }
  EXPECT_EQ(Net().Digis[2].Call, "");
  EXPECT_EQ(Net().Digis[3].Call, "DB0");
  // Missing locator characters count as their base characters: "JO62AA".
  EXPECT_NEAR(static_cast<double>(Net().Digis[1].Lon), 12 + 1 / 24.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(Net().Digis[1].Lat), 52 + 1 / 48.0, 1e-9);
  // An empty locator counts as AA00AA, the south-west corner of the grid, and the half subsquare
  // is still added.
  EXPECT_NEAR(static_cast<double>(Net().Digis[2].Lon), -180 + 1 / 24.0, 1e-9);
}

TEST_F(LoadDigisTest, EmptyFileGivesOneEmptyEntry) {
  WriteDigimap("");
  LoadDigis(Net(), "digimap.dat");
  // An existing but empty file still counts as one line, so the count is 1 and not 0.
  ASSERT_EQ(Net().DigiCount, 1);
  EXPECT_EQ(Net().Digis[1].Call, "");
  EXPECT_EQ(Net().Digis[1].Locator, "");
  EXPECT_EQ(Net().Digis[1].Kind, "");
  EXPECT_EQ(Net().Digis[1].Frequency, "");
}

TEST_F(LoadDigisTest, KeepsTheFirstThousandLines) {
  std::string bytes;
  for (int n = 1; n <= 1200; ++n) bytes += Line("L" + std::to_string(n), "()") + "\r\n";
  WriteDigimap(bytes);
  LoadDigis(Net(), "digimap.dat");
  // Entries run from 1 to MaxDigis, and the 200 lines beyond that are dropped without an error.
  ASSERT_EQ(Net().DigiCount, MaxDigis);
  EXPECT_EQ(Net().Digis[1].Call, "L1     ");
  EXPECT_EQ(Net().Digis[1000].Call, "L1000  ");
}

TEST_F(LoadDigisTest, MissingFileFailsWithError2) {
  try {
    LoadDigis(Net(), "digimap.dat");
    ADD_FAILURE() << "LoadDigis returned";
  } catch (const FileError& failure) {
    EXPECT_EQ(RunErrorText(failure.Code, failure.Place),
              "Runtime error 002 at LoadDigis (opening digimap.dat).");
  }
}

TEST_F(LoadDigisTest, ReadingPatternsStayInStepWithTheTable) {
  // The part up to and including "(" has 33 characters, so the line is 288 long and passes the 255
  // that a read returns.
  const std::string long_line =
      "DB0LNG  JO62QM   3  438.300   1 (" + std::string(250, 'A') + "),far";
  WriteDigimap(
      "DB0ABC  JO62QM   3  438.300 R01 (DB0X),Fernmeldeturm M\x81nchen\r\n"
      "DB0S\r\n" +
      long_line + "\r\nDB0LST  JO62QM   4  439.000   2 ()\r\n");
  TextFile file;
  file.Open("digimap.dat", "test");
  // One handle serves both patterns in turn: each call must use up exactly one line, however short
  // or long, or the later expectations would meet the wrong entry.
  const DigiFieldsWithExtra first = ReadDigiFieldsWithExtra(file);
  EXPECT_EQ(first.Fields.Call, "DB0ABC ");
  EXPECT_EQ(first.Fields.Frequency, " 438.300");
  EXPECT_EQ(first.Extra, "R01");
  const DigiFieldsWithExtra second = ReadDigiFieldsWithExtra(file);
  EXPECT_EQ(second.Fields.Call, "DB0S");
  EXPECT_EQ(second.Fields.Locator, "");
  EXPECT_EQ(second.Extra, "");
  const std::string third = ReadDigiLine(file);
  EXPECT_EQ(third, long_line.substr(0, 255));  // the description lies beyond 255
  // Getting the last line's column here shows that the 33 characters cut from the long line were
  // skipped, not left for the next read.
  EXPECT_EQ(ReadDigiFieldsWithExtra(file).Extra, "  2");
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(ReadDigiLine(file), "");  // reads past the end of a shortened file
  file.Close();
}

// The frequency alone stays in step through lines that end inside the call,
// the locator, the kind or the frequency, and one that runs past 255.
TEST_F(LoadDigisTest, TheFrequencyAloneIsTheFrequencyOfTheFullRead) {
  WriteDigimap("DB0ABC  JO62QM   3  438.300 R01 (DB0X),M\x81nchen\r\n"
               "DB0S\r\nDB0LOC  JO6\r\nDB0KND  JO62QM   \r\nDB0FRQ  JO62QM   3  43\r\n"
               "DB0LNG  JO62QM   3  144.800   1 (" + std::string(300, 'A') + ")\r\n"
               "DB0LST  JO62QM   4  439.000   2 ()\r\n");
  // This has to equal the number of lines written above, since the read after the loop expects the
  // end of the file.
  constexpr int Lines = 7;
  TextFile full, alone;
  full.Open("digimap.dat", "test");
  alone.Open("digimap.dat", "test");
  for (int n = 1; n <= Lines; ++n) {
    // The two handles advance separately, so a pattern that took too much or too little of a line
    // would differ from the next line on.
    const std::string expected = ReadDigiFieldsWithExtra(full).Fields.Frequency;
    EXPECT_EQ(ReadDigiFrequencyAlone(alone), expected) << "line " << n;
  }
  // Reading past the end gives an empty frequency rather than an error.
  EXPECT_EQ(ReadDigiFrequencyAlone(alone), "");
  full.Close();
  alone.Close();
}

TEST(LineParts, CallPartAndDescription) {
  const std::string line = "DB0ABC  JO62QM   3  438.300 R01 (DB0X,DB0Y),Hotelturm (120 m)";
  EXPECT_EQ(LineCallPart(line), "DB0ABC ");
  EXPECT_EQ(LineCallPart("DB0"), "DB0");
  // The description starts after the "),", so commas within the link list and brackets within the
  // description do not disturb it.
  EXPECT_EQ(LineDescription(line), "Hotelturm (120 m)");
  EXPECT_EQ(LineDescription("DB0ABC (X),"), "");
  EXPECT_EQ(LineDescription("DB0ABC (X) Turm"), "B0ABC (X) Turm");  // no ")," at all
  // Without a ")," the result starts at the second character, which leaves nothing of a single
  // one.
  EXPECT_EQ(LineDescription("D"), "");
  EXPECT_EQ(LineDescription(""), "");
  EXPECT_EQ(LineDescription("(X)," + std::string(70, 'd')), std::string(60, 'd'));
  // The first character is dropped and the remaining 99 are cut to the limit of 60.
  EXPECT_EQ(LineDescription(std::string(100, 'n')), std::string(60, 'n'));
}

}  // namespace
}  // namespace kestrel
