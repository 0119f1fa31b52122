// Which list a tool reads when none is named: the one named always, else the
// current folder's digimap.dat without a word, else the user's own or the
// sample, named in one line on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "program_fixture.h"
#include "small_network.h"
#include "test_support.h"
#include "tools/common/toollist.h"

namespace kestrel::test {
namespace {

// The fixture's folder as the current one, with HOME and XDG_DATA_HOME of the
// test's own and put back after.
class ToolListChoice : public ProgramFixture {
 protected:
  ToolListChoice() : ProgramFixture({Module::Folder}) {}
  void SetUp() override {
    ProgramFixture::SetUp();
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("HOME", home_.Path().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    ProgramFixture::TearDown();
  }
  const std::string UsersFolder() const { return home_.File(".local/share/kestrel"); }

  TempDir home_;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ToolListChoice, TheNamedListAlwaysAndTheCurrentFoldersWithoutANote) {
  ASSERT_TRUE(WriteSmallNetwork(Folder().Path()));
  std::filesystem::create_directories(UsersFolder());
  ASSERT_TRUE(WriteSmallNetwork(UsersFolder()));
  const ToolList named = ChooseToolList(std::string("other.dat"), "kestrel-check");
  EXPECT_EQ(named.Path, "other.dat");
  EXPECT_EQ(named.Note, "");
  const ToolList here = ChooseToolList(std::nullopt, "kestrel-check");
  EXPECT_EQ(here.Path, "digimap.dat");
  EXPECT_EQ(here.Note, "");
}

TEST_F(ToolListChoice, TheUsersListIsNamedInOneLine) {
  std::filesystem::create_directories(UsersFolder());
  ASSERT_TRUE(WriteSmallNetwork(UsersFolder()));
  const ToolList users = ChooseToolList(std::nullopt, "kestrel-route");
  EXPECT_EQ(users.Path, UsersFolder() + "/digimap.dat");
  EXPECT_EQ(users.Note, "kestrel-route: reading " + users.Path + "\n");
}

TEST_F(ToolListChoice, ControlBytesOfThePathAreEscapedInTheNote) {
  const std::string xdg = home_.File("data\x1b[2J");
  std::filesystem::create_directories(xdg + "/kestrel");
  ASSERT_TRUE(WriteSmallNetwork(xdg + "/kestrel"));
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  const ToolList users = ChooseToolList(std::nullopt, "kestrel-chart");
  EXPECT_EQ(users.Path, xdg + "/kestrel/digimap.dat");
  EXPECT_EQ(users.Note,
            "kestrel-chart: reading " + home_.File("data\\x1b[2J") + "/kestrel/digimap.dat\n");
}

}  // namespace
}  // namespace kestrel::test
