// The program's own options as both hosts read them: --desktop, --extras and
// the list as FILE or --file FILE, one or the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/arguments.h"

namespace kestrel::test {
namespace {

// ProgramArguments from `args` as the hosts read them, at most one operand.
ProgramArguments Read(const std::vector<std::string>& args) {
  ProgramArguments arguments;
  // The callback stores each option in arguments while the line is parsed. A UsageError thrown on
  // the way passes through to the caller.
  const CommandLine line =
      ParseCommandLine(args, 1, [&](std::string_view option, OptionValues& values) {
        return TakeProgramOption(option, values, arguments);
      });
  // Operands are taken after all options, so a list named both ways is caught whichever stands
  // first: both orders in the test below give the same text.
  TakeProgramOperands(line.Operands, arguments);
  return arguments;
}

TEST(ProgramArguments, EachOptionSetsItsOwnSwitch) {
  // file is nullopt when no list is named. A name starting with a dash gets through as --file=NAME
  // or after --, where --extras is an operand and leaves the Extras switch off.
  const struct {
    std::vector<std::string> args;
    bool desktop, extras;
    std::optional<std::string> file;
  } cases[] = {
      {{}, false, false, std::nullopt},
      {{"--desktop"}, true, false, std::nullopt},
      {{"--extras"}, false, true, std::nullopt},
      {{"--extras", "net.dat"}, false, true, "net.dat"},
      {{"--file", "net.dat", "--desktop"}, true, false, "net.dat"},
      {{"--file=-x.dat"}, false, false, "-x.dat"},
      {{"--", "--extras"}, false, false, "--extras"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProgramArguments a = Read(c.args);
    EXPECT_EQ(a.DesktopStart, c.desktop);
    EXPECT_EQ(a.Extras, c.extras);
    EXPECT_EQ(a.ListFile, c.file);
  }
}

TEST(ProgramArguments, TheListNamedOnceOnly) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--file", "a.dat", "b.dat"}, "--file a.dat and b.dat both name the list"},
      {{"b.dat", "--file=a.dat"}, "--file a.dat and b.dat both name the list"},
      {{"--file", "a.dat", "--file", "b.dat"}, "--file is given twice"},
      {{"a.dat", "b.dat"}, "too many arguments: b.dat is one too many"},
      {{"--colour"}, "unknown option --colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    try {
      Read(c.args);
      // Reached only when Read accepts the arguments. Without it such a case would pass, as the
      // text is compared only in the catch.
      ADD_FAILURE() << "no usage error";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.Text, c.error);
    }
  }
}

}  // namespace
}  // namespace kestrel::test
