// The screens a user sees, each compared with its reference image in
// tests/images/: the title, the six views, the network, the answers of F4, F5
// and F6, a map click that names two digipeaters, and the first map under
// every mouse-driver situation. All run on the small network below, so a
// picture changes only when the program draws differently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_image.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

// Every node-kind class, a kind missing from the table (" 5"), a one-sided
// link (DB0CCD lists DB0BBB, which does not list it back), an island
// (F5III), two digipeaters in one cell (DB0CCC and DB0CCD, hit by
// ClickTwoNames in the start-up view), and a description that runs to the
// right end of the status line.
const std::vector<std::string> NetworkLines = {
    "DB0AAA  JO62QM   3  438.300   1 (DB0BBB,DB0EEE),Berlin, Fernsehturm\r\n",
    "DB0BBB  JN58SD   1  438.225   1 (DB0AAA,DB0CCC,HB9HHH),Muenchen, Olympiaturm\r\n",
    "DB0CCC  JN57QG   2  145.275   2 (DB0BBB,OE1GGG),"
    "Innsbruck, Hafelekar an der Bergstation der Nordkettenbahn, 2269 m\r\n",
    "DB0CCD  JN57QG   6  144.800   3 (DB0BBB),Innsbruck, Stadt\r\n",
    "DB0EEE  JO53AN   7  438.300   1 (DB0AAA,PI1FFF),Hamburg, Heinrich-Hertz-Turm\r\n",
    "PI1FFF  JO22JI   0  430.875   1 (DB0EEE,ON0JJJ),Amsterdam\r\n",
    "OE1GGG  JN88EF   8  144.650   1 (DB0CCC),Wien, Kahlenberg\r\n",
    "HB9HHH  JN47PI   4  439.950   1 (DB0BBB,F5KKK),Zuerich, Uetliberg\r\n",
    "F5III   IN94QU   5  430.300   1 (),Bordeaux\r\n",
    "ON0JJJ  JO20EU   1  438.250   1 (PI1FFF),Bruxelles\r\n",
    "F5KKK   JN25JR   3  430.400   1 (HB9HHH,G4LLL),Lyon, Fourviere\r\n",
    "G4LLL   IO91WM   2  144.800   1 (F5KKK),London\r\n",
};
constexpr const char* ClickTwoNames = "key Enter\nclick 410 272\n";

struct Screen {
  const char* image;
  const char* mouse;   // the --mouse option
  const char* script;  // ends where the shot is taken
};

IndexedImage Shoot(const Screen& screen) {
  TempDir dir;
  std::string network;
  for (const std::string& line : NetworkLines) network += line;
  EXPECT_TRUE(WriteFileBytes(dir.File("digimap.dat"), network));
  const RunResult run =
      RunHeadless(dir.Path(), std::string(screen.script) + "shot shot.png\n",
                  {std::string("--mouse=") + screen.mouse});
  EXPECT_EQ(0, run.status) << run.out << run.err;
  return ReadIndexedPng(dir.File("shot.png"));
}

void ExpectScreens(const std::vector<Screen>& screens) {
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.image);
    EXPECT_TRUE(MatchesReferenceImage(screen.image, Shoot(screen)));
  }
}

TEST(ReferenceImages, TitleAndTheSixViews) {
  ExpectScreens({
      {"title", "none", ""},
      {"view-start", "none", "key Enter\n"},
      {"view-0", "none", "key Enter\nkey 0\n"},
      {"view-1", "none", "key Enter\nkey 1\n"},
      {"view-2", "none", "key Enter\nkey 2\n"},
      {"view-3", "none", "key Enter\nkey 3\n"},
      {"view-4", "none", "key Enter\nkey 4\n"},
      {"view-5", "none", "key Enter\nkey 5\n"},
  });
}

TEST(ReferenceImages, DigipeatersAndInterlinks) {
  ExpectScreens({
      {"network", "none", "key Enter\nkey F2\nkey F3\n"},
      {"network-view-1", "none", "key Enter\nkey 1\nkey F2\nkey F3\n"},
  });
}

TEST(ReferenceImages, QueryAnswers) {
  const std::string click = ClickTwoNames;
  ExpectScreens({
      {"click-two-names", "driver", ClickTwoNames},
      {"f4-typing", "none", "key Enter\nkey F4\ntype db0ccc123\n"},
      // The click leaves text up to the right end of the status line, which
      // the answer's strip must cover.
      {"f4-found", "driver", (click + "key F4\ntype db0eee\nkey Enter\n").c_str()},
      {"f4-not-found", "none", "key Enter\nkey F4\ntype xx0xx\nkey Enter\n"},
      {"f5-two-found", "none", "key Enter\nkey F5\ntype 438.300\nkey Enter\n"},
      {"f6-route", "none", "key Enter\nkey F6\ntype db0aaa\nkey Enter\ntype g4lll\nkey Enter\n"},
      {"f6-no-connection", "none",
       "key Enter\nkey F6\ntype db0aaa\nkey Enter\ntype f5iii\nkey Enter\n"},
  });
}

TEST(ReferenceImages, FirstMapInEveryMouseSituation) {
  ExpectScreens({
      {"mouse-driver", "driver", "key Enter\n"},
      {"mouse-none", "none", "key Enter\n"},
      {"mouse-iret", "iret", "key Enter\n"},
      {"mouse-broken", "broken", "key Enter\n"},
  });
}

}  // namespace
}  // namespace kestrel::test
