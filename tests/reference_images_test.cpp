// The screens a user sees, each compared with its reference image in
// tests/images/: the title, the six views, the network, the answers of F4, F5
// and F6, a map click that names two digipeaters, and the first map under
// every mouse-driver situation. All run on the small network of
// small_network.h, so a picture changes only when the program draws differently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_image.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

// ClickTwoNames hits the cell of DB0CCC and DB0CCD in the start-up view.
constexpr const char* ClickTwoNames = "key Enter\nclick 410 272\n";

struct Screen {
  const char* image;
  const char* mouse;   // the --mouse option
  const char* script;  // ends where the shot is taken
};

IndexedImage Shoot(const Screen& screen) {
  TempDir dir;
  EXPECT_TRUE(WriteSmallNetwork(dir.Path()));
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
