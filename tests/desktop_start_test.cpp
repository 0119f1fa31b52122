// A start from the desktop menu (--desktop): the user's list under the XDG
// data folder or else the installed sample, named on the title screen, and a
// list that cannot be read shown in the window before the program ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/listchoice.h"
#include "digidb/listplaces.h"
#include "font_text.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Checks which list a menu start picks, how its path is written on the screen, and what is shown
// when it loads or fails. Two tables call FindDesktopList and ShownPath directly. The DesktopStart
// tests run the headless program through RunDesktop with a chosen HOME and XDG_DATA_HOME, let its
// script save screens as PNG files, and compare lines of text in them with RowShows. Runs that use
// the fixture's script write to the same two files, so a picture must be read before the next such
// run in a test.
TEST(DesktopList, TheUsersListWhenSomethingStandsThereElseTheSample) {
  test::TempDir xdg, home;
  const std::string xdg_list = xdg.File("kestrel/digimap.dat");
  const std::string home_list = home.File(".local/share/kestrel/digimap.dat");
  // Only the home folder gets a list at first. The first row can therefore show that an absolute
  // XDG_DATA_HOME without a list leads to the sample and not back to the home list.
  std::filesystem::create_directories(home.File(".local/share/kestrel"));
  ASSERT_TRUE(test::WriteSmallNetwork(home.File(".local/share/kestrel")));
  // The test does not create this file; the function is expected to name it all the same.
  const std::string sample = "/opt/k/share/kestrel/digimap.dat";
  struct Case {
    const char* xdg;
    const char* home;
    std::string path, user_path;
  };
  // user_path is where the user's own list belongs, whichever list was picked. It is empty when
  // neither variable holds an absolute path, as in the last two rows.
  const Case cases[] = {
      {xdg.Path().c_str(), home.Path().c_str(), sample, xdg_list},  // XDG_DATA_HOME wins, even without a list
      {"relative/data", home.Path().c_str(), home_list, home_list},  // not absolute: ignored
      {"", home.Path().c_str(), home_list, home_list},
      {nullptr, home.Path().c_str(), home_list, home_list},
      {nullptr, nullptr, sample, ""},
      {nullptr, "home", sample, ""},
  };
  for (const Case& c : cases) {
    const DesktopList list = FindDesktopList(c.xdg, c.home, "/opt/k/share/kestrel");
    // A null pointer must not be turned into a std::string, so unset variables get a text of their
    // own.
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(list.Path, c.path);
    EXPECT_EQ(list.IsSample, c.path == sample);
    EXPECT_EQ(list.UserPath, c.user_path);
  }
  // A list that is there but cannot be read is the user's list all the same.
  std::filesystem::create_directories(xdg.File("kestrel"));
  // The link points to nothing: the entry exists, but following it fails. A check that follows
  // links would take the list for absent and pick the sample.
  ASSERT_EQ(::symlink("nowhere", xdg_list.c_str()), 0);
  EXPECT_EQ(FindDesktopList(xdg.Path().c_str(), home.Path().c_str(), "/opt/k/share/kestrel").Path, xdg_list);
}

// A path is made fit for the screen in three ways: the home folder becomes "~", a path that is too
// long loses its beginning, and UTF-8 becomes the single bytes of code page 437.
TEST(DesktopList, ShownPaths) {
  struct Case {
    const char* path;
    const char* home;
    std::size_t width;
    std::string shown;
  };
  // The home folder has to match whole path components, so /home/anna is not under /home/ann. At
  // width 20 the three dots leave room for the last 17 characters, "older/digimap.dat". The two
  // bytes of the u umlaut become the one byte 0x81.
  const Case cases[] = {
      {"/home/ann/.local/share/kestrel/digimap.dat", "/home/ann", 67, "~/.local/share/kestrel/digimap.dat"},
      {"/home/ann/digimap.dat", "/home/ann/", 67, "~/digimap.dat"},
      {"/home/anna/digimap.dat", "/home/ann", 67, "/home/anna/digimap.dat"},
      {"/home/ann/digimap.dat", nullptr, 67, "/home/ann/digimap.dat"},
      {"/srv/lists/a/very/long/folder/digimap.dat", nullptr, 20, "...older/digimap.dat"},
      {"/home/j\xC3\xBCrgen/digimap.dat", "/root", 67, "/home/j\x81rgen/digimap.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownPath(c.path, c.home, c.width), c.shown) << c.path;
}

// The headless program started as the menu starts the window, with HOME and
// XDG_DATA_HOME as given (empty: unset), in `dir`.
test::RunResult RunDesktop(const std::string& dir, const std::string& home, const std::string& xdg,
                           const std::string& script_text) {
  // The script lies in a directory of its own, which keeps `dir` as the caller set it up, and
  // which lasts until the program has ended.
  test::TempDir script_dir;
  const std::string script = script_dir.File("desktop.script");
  EXPECT_TRUE(test::WriteFileBytes(script, script_text));
  // Removes an XDG_DATA_HOME inherited from whoever runs the tests. env takes its options first,
  // then the assignments, then the program, so this order must stay.
  std::vector<std::string> args = {"-u", "XDG_DATA_HOME", "HOME=" + home};
  if (!xdg.empty()) args.push_back("XDG_DATA_HOME=" + xdg);
  args.insert(args.end(), {KESTREL_HEADLESS_EXE, "--desktop", script});
  return test::RunProgram("/usr/bin/env", args, dir);
}

// Rows y..y+7 show `text` from x = 100 in `colour` and nothing else.
::testing::AssertionResult RowShows(const test::IndexedImage& image, int y, const std::string& text, int colour) {
  // The mask covers the full width of 640 pixels and its rows count from 0, while the image is
  // read at y + dy.
  const std::vector<bool> mask = test::FontTextMask(0, y, 639, y + 7, y, {{100, text}});
  for (int dy = 0; dy < 8; ++dy) {
    for (int x = 0; x < 640; ++x) {
      // Pixels outside the letters must be 0, so left-over or additional text in these rows fails
      // too.
      const int want = mask[static_cast<std::size_t>(dy) * 640 + x] ? colour : 0;
      if (image.At(x, y + dy) != want) {
        return ::testing::AssertionFailure() << "row " << y << " \"" << text << "\": pixel (" << x << ", "
                                             << y + dy << ") is " << int(image.At(x, y + dy)) << ", not " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class DesktopStart : public ::testing::Test {
 protected:
  // Creates the folder but no list; each test decides what stands there.
  void SetUp() override { std::filesystem::create_directories(lists); }
  // The strings below are built from these directories, and members are initialised in the order
  // of declaration, so the directories must come first.
  test::TempDir home, cwd, shots;
  const std::string lists = home.File(".local/share/kestrel");
  const std::string script = "shot " + shots.File("title.png") + "\nkey Enter\nshot " + shots.File("map.png") +
                             "\nkey F10\n";
};

TEST_F(DesktopStart, TheTitleNamesTheUsersListAndTheMapIsDrawnFromIt) {
  ASSERT_TRUE(test::WriteSmallNetwork(lists));
  // The working directory is empty, so the list can only be found through HOME.
  const test::RunResult run = RunDesktop(cwd.Path(), home.Path(), "", script);
  ASSERT_EQ(run.status, 0) << run.err;
  const test::IndexedImage title = test::ReadIndexedPng(shots.File("title.png"));
  const std::string map = test::ReadFileBytes(shots.File("map.png"));

  // The same as a start in the list's folder, but for the note.
  test::TempDir plain;
  // A separate script, because the fixture's would write over the pictures of the first run.
  const std::string plain_script =
      "shot " + plain.File("title.png") + "\nkey Enter\nshot " + plain.File("map.png") + "\nkey F10\n";
  ASSERT_EQ(test::RunHeadless(lists, plain_script).status, 0);
  const test::IndexedImage plain_title = test::ReadIndexedPng(plain.File("title.png"));
  ASSERT_TRUE(title.ok && plain_title.ok);
  EXPECT_TRUE(RowShows(title, 300, "list: ~/.local/share/kestrel/digimap.dat", 7));
  for (int y = 0; y < 480; ++y) {
    // Leaves out rows 300 to 319, the place of the note: its lines start at 300 and, for the
    // sample, at 312, and each is 8 rows high.
    if (y >= 300 && y < 320) continue;
    for (int x = 0; x < 640; ++x) ASSERT_EQ(title.At(x, y), plain_title.At(x, y)) << x << ", " << y;
  }
  EXPECT_TRUE(map == test::ReadFileBytes(plain.File("map.png")));

  // XDG_DATA_HOME, when absolute, is where the list is looked for.
  test::TempDir xdg;
  std::filesystem::create_directories(xdg.File("kestrel"));
  ASSERT_TRUE(test::WriteSmallNetwork(xdg.File("kestrel")));
  // The home list is still there, so the path on the title shows that XDG_DATA_HOME goes first.
  ASSERT_EQ(RunDesktop(cwd.Path(), home.Path(), xdg.Path(), script).status, 0);
  EXPECT_TRUE(RowShows(test::ReadIndexedPng(shots.File("title.png")), 300,
                       "list: " + xdg.File("kestrel/digimap.dat"), 7));
}

// The window's close button on the message ends the program as a key does.
TEST_F(DesktopStart, AListThatCannotBeReadIsShownBeforeTheReport) {
  // A directory under the list's name exists but cannot be read as a file, which gives error 21.
  // Unlike withdrawn permissions, this also fails for root.
  std::filesystem::create_directories(lists + "/digimap.dat");
  for (const char* answer : {"key Enter", "close"}) {
    const test::RunResult run =
        RunDesktop(cwd.Path(), home.Path(), "", "shot " + shots.File("failed.png") + "\n" + answer + "\n");
    EXPECT_EQ(run.status, 21) << answer << run.err;
    // The report on standard output has the full path, while the message on the screen shortens it
    // with "~".
    EXPECT_EQ(run.out, "Runtime error 021 at LoadDigis (opening " + lists + "/digimap.dat).\n") << answer;
    const test::IndexedImage failed = test::ReadIndexedPng(shots.File("failed.png"));
    ASSERT_TRUE(failed.ok);
    EXPECT_TRUE(RowShows(failed, 300, "The digipeater list cannot be read:", 12));
    EXPECT_TRUE(RowShows(failed, 316, "~/.local/share/kestrel/digimap.dat", 15));
    EXPECT_TRUE(RowShows(failed, 332, "Is a directory (error 21)", 15));
    EXPECT_TRUE(RowShows(failed, 400, "press any key to end", 14));
  }
}

TEST_F(DesktopStart, AListRemovedDuringTheSessionIsShownAtTheNextQuery) {
  ASSERT_TRUE(test::WriteSmallNetwork(lists));
  // Started in the list's own folder, so that the script can remove the file by its bare name. The
  // map is already up by then; the query by call opens the list again and fails, and the last
  // Enter answers the message.
  const test::RunResult run =
      RunDesktop(lists, home.Path(), "",
                 "key Enter\nfile remove digimap.dat\nkey F4\ntype db0aaa\nkey Enter\nshot " +
                     shots.File("failed.png") + "\nkey Enter\n");
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "Runtime error 002 at FindDigiByCall (opening " + lists + "/digimap.dat).\n");
  const test::IndexedImage failed = test::ReadIndexedPng(shots.File("failed.png"));
  ASSERT_TRUE(failed.ok);
  EXPECT_TRUE(RowShows(failed, 332, "No such file or directory (error 2)", 15));
}

TEST_F(DesktopStart, WithoutAListOfTheirOwnUsersGetTheInstalledSample) {
  const std::string sample = std::string(KESTREL_DATA_DIR) + "/digimap.dat";
  const test::RunResult run = RunDesktop(cwd.Path(), home.Path(), "", script);
  // Whether the sample is installed depends on the machine, so both outcomes are checked and
  // neither is skipped.
  if (::access(sample.c_str(), F_OK) == 0) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(RowShows(test::ReadIndexedPng(shots.File("title.png")), 312,
                         "your own list goes in ~/.local/share/kestrel/digimap.dat", 7));
    return;
  }
  // Not installed: the sample is the list that cannot be read.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "Runtime error 002 at LoadDigis (opening " + sample + ").\n");
  // The script's first picture now shows the failure message instead of the title, and the Enter
  // after it ends the program before the map is saved.
  const test::IndexedImage failed = test::ReadIndexedPng(shots.File("title.png"));
  ASSERT_TRUE(failed.ok);
  EXPECT_TRUE(RowShows(failed, 316, sample, 15));
  EXPECT_TRUE(RowShows(failed, 348, "your own list goes in ~/.local/share/kestrel/digimap.dat", 7));
}

}  // namespace
}  // namespace kestrel
