// F4: the call search over the re-read file.
#include "runtime/textfile.h"
#include "queries/findcall.h"
#include "query_fixture.h"

namespace kestrel::test {
namespace {

// F lists G only; H lists F, so the line H-F belongs to H alone.
const std::string Network =
    DigiLine("DB0F", "JN03MM", "DB0G", "Fjord, Mast") +       // 1
    DigiLine("DB0G", "JN63MM", "", "Gipfel") +                // 2
    DigiLine("DB0H", "JN07MM", "DB0F", "Halde") +             // 3
    DigiLine("db0low", "JN67MM", "", "klein geschrieben") +   // 4
    DigiLine("DB0ABC1", "JO03MM", "", "Erster") +             // 5
    DigiLine("DB0ABC2", "JO63MM", "", "Zweiter");             // 6

using FindCallTest = QueryScreen;

// Entry 3 lists DB0F as a link but is not the call asked for, so it must stay unmarked.
TEST_F(FindCallTest, LowerCaseTypingFindsTheLineWithItsDescription) {
  LoadNetwork(Network);
  Type("db0f");
  FindDigiByCall();
  EXPECT_TRUE(Marked(1));
  EXPECT_FALSE(Marked(3));
  ExpectStatusLine({{1, "Digipeater:"}, {90, "Fjord, Mast"}});
}

TEST_F(FindCallTest, DrawsOnlyTheLinksOfTheFoundLine) {
  LoadNetwork(Network);
  Type("DB0F");
  FindDigiByCall();
  // Colour 0 is the black of link lines, visible against the green that LoadNetwork paints.
  EXPECT_TRUE(LineDrawn(1, 2, 0));
  EXPECT_FALSE(LineDrawn(3, 1, 0));
}

// Typing db0f finds DB0F, but db0low does not find the entry spelled exactly so: small letters are
// matched as capitals on the typed side only.
TEST_F(FindCallTest, CallHeldInLowerCaseIsNeverFound) {
  LoadNetwork(Network);
  Type("db0low");
  FindDigiByCall();
  EXPECT_FALSE(Marked(4));
  ExpectStatusLine({});
}

// The two calls differ only in their last character, so a comparison of six would mark entry 5 as
// well.
TEST_F(FindCallTest, SeventhCharacterTellsCallsApart) {
  LoadNetwork(Network);
  Type("DB0ABC2");
  FindDigiByCall();
  EXPECT_FALSE(Marked(5));
  EXPECT_TRUE(Marked(6));
  ExpectStatusLine({{1, "Digipeater:"}, {90, "Zweiter"}});
}

TEST_F(FindCallTest, ShortenedFileGivesEmptyLinesAndFindsNothingBeyondIt) {
  LoadNetwork(Network);
  // Only the file shrinks; the tables still hold DB0H as entry 3, so finding it would show that
  // the search used them instead of the file.
  ReplaceFile(DigiLine("DB0F", "JN03MM", "DB0G", "Fjord, Mast"));
  Type("DB0H");
  FindDigiByCall();
  EXPECT_FALSE(Marked(3));
  ExpectStatusLine({});
}

TEST_F(FindCallTest, MissingFileFailsWithTheRunTimeErrorReportsNumber) {
  LoadNetwork(Network);
  RemoveFile();
  Type("DB0F");
  // Caught by hand rather than with EXPECT_THROW, because the error's number and place are checked
  // too.
  try {
    FindDigiByCall();
    ADD_FAILURE() << "the search went on without its file";
  } catch (const FileError& failure) {
    EXPECT_EQ(2, failure.Code);
    EXPECT_EQ("FindDigiByCall (opening digimap.dat)", failure.Place);
  }
}

}  // namespace
}  // namespace kestrel::test
