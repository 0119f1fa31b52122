// The command line of every executable of the program: --help and --version
// on standard output with status 0, an unknown option or a surplus operand as
// the usage on standard error with status 2, and FILE naming the list that
// every reader opens.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "runtime/commandline.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Checks command-line handling at two levels. ParseCommandLine is called directly on a table of
// argument lists, and the built programs are run as separate processes whose status and two output
// streams are compared. Executables() supplies the programs to the test that holds for all of
// them, while the other tests name theirs directly. The window program takes part only in builds
// that define KESTREL_WINDOW_EXE.
struct Executable {
  const char* name;
  const char* path;
  std::vector<std::string> surplus;  // one operand more than it takes
};

// The length of each surplus list is the program's operand limit plus one: three entries for
// kestrel-headless mean that it takes two. A program that comes to accept another operand needs
// another entry here, or its run no longer ends as a usage error.
std::vector<Executable> Executables() {
  std::vector<Executable> all = {
      {"kestrel-headless", KESTREL_HEADLESS_EXE, {"a.script", "a.dat", "b.dat"}},
      {"kestrel-check", KESTREL_CHECK_EXE, {"a.dat", "b.dat"}},
      {"kestrel-route", KESTREL_ROUTE_EXE, {"DB0AAA", "DB0BBB", "DB0CCC", "a.dat"}},
  };
#ifdef KESTREL_WINDOW_EXE
  all.push_back({"kestrel", KESTREL_WINDOW_EXE, {"a.dat", "b.dat"}});
#endif
  return all;
}

// The reader itself, with an option of one value (--file) and one of two
// (--route): a value is taken whatever it looks like, --help ends the
// reading, "--" ends the options.
TEST(CommandLine, ParseCommandLineReadsValuesOperandsAndTheEnd) {
  // In a row with an error text only that text is compared, because the exception skips the other
  // checks; its request, operands and values are mere fillers. In the other rows every column
  // counts.
  const struct {
    std::vector<std::string> args;
    CommandRequest request;
    std::vector<std::string> operands;
    std::string file, route, error;
  } cases[] = {
      {{"a", "--file", "--help", "b"}, CommandRequest::Run, {"a", "b"}, "--help", "", ""},
      {{"--file=x=y", "-"}, CommandRequest::Run, {"-"}, "x=y", "", ""},
      {{"--file="}, CommandRequest::Run, {}, "", "", ""},
      {{"--route", "A", "--json"}, CommandRequest::Run, {}, "", "A --json", ""},
      {{"a", "--file", "x"}, CommandRequest::Run, {"a"}, "x", "", ""},
      {{"--route", "A", "B"}, CommandRequest::Run, {}, "", "A B", ""},
      {{"--filename=x"}, CommandRequest::Run, {}, "", "", "unknown option --filename=x"},
      {{"--", "--help", "--file"}, CommandRequest::Run, {"--help", "--file"}, "", "", ""},
      {{"--help", "--colour"}, CommandRequest::Help, {}, "", "", ""},
      {{"a", "b", "-h", "c", "d"}, CommandRequest::Help, {"a", "b"}, "", "", ""},
      {{"--version", "--help"}, CommandRequest::Version, {}, "", "", ""},
      {{"--colour", "--help"}, CommandRequest::Run, {}, "", "", "unknown option --colour"},
      {{"--filex"}, CommandRequest::Run, {}, "", "", "unknown option --filex"},
      {{"-f"}, CommandRequest::Run, {}, "", "", "unknown option -f"},
      {{"x", "--file"}, CommandRequest::Run, {}, "", "", "--file needs a value"},
      {{"--route", "A"}, CommandRequest::Run, {}, "", "", "--route takes two"},
      {{"a", "b", "c"}, CommandRequest::Run, {}, "", "", "too many arguments: c is one too many"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Declared inside the loop so that each row starts with empty values; the reader below fills
    // them by reference.
    std::string file, route;
    // The reader answers true for an option it has taken. False makes the parser report the option
    // as unknown, which is how --filename=x and --filex fail although both begin with --file.
    const OptionReader reader = [&](std::string_view option, OptionValues& values) {
      if (option == "--route") {
        // Following takes the next two arguments even if they look like options, so "--route A
        // --json" gives the route "A --json". With only "A" left it fails with the message passed
        // here.
        for (const std::string& call : values.Following(2, "--route takes two"))
          route += (route.empty() ? "" : " ") + call;
        return true;
      }
      // Tests whether there is a value, not whether it has text: "--file=" is accepted with an
      // empty one. Only the first equals sign separates, so "--file=x=y" gives "x=y".
      if (auto value = values.Value("--file")) {
        file = *value;
        return true;
      }
      return false;
    };
    try {
      // With a limit of two, "a b c" fails and names c. In "a b -h c d" the reading stops at -h,
      // so the operands after it are neither counted nor kept.
      const CommandLine line = ParseCommandLine(c.args, 2, reader);
      // Reached only when nothing was thrown, so a row that expects an error fails here if the
      // parser accepts it.
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(line.Request, c.request);
      EXPECT_EQ(line.Operands, c.operands);
      EXPECT_EQ(file, c.file);
      EXPECT_EQ(route, c.route);
    } catch (const UsageError& error) {
      // A row that should have parsed has an empty error text and therefore fails here.
      EXPECT_EQ(error.Text, c.error);
    }
  }
}

// None of these may open a window, read a list or wait for input.
TEST(CommandLine, HelpVersionAndUsageErrorsOfEveryExecutable) {
  // Nothing is put into this directory, so no answer below can depend on a list being present.
  test::TempDir dir;
  for (const Executable& exe : Executables()) {
    SCOPED_TRACE(exe.name);
    const std::string usage = std::string("usage: ") + exe.name;
    for (const char* help : {"--help", "-h"}) {
      const test::RunResult r = test::RunProgram(exe.path, {help}, dir.Path(), 20);
      EXPECT_EQ(r.status, 0) << help;
      // Searching backwards from position 0 can match only at the start, so this is a "begins
      // with" test; the rest of the help is left open.
      EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
      EXPECT_EQ(r.err, "");
    }
    const test::RunResult version = test::RunProgram(exe.path, {"--version"}, dir.Path(), 20);
    EXPECT_EQ(version.status, 0);
    // KESTREL_VERSION is joined to its neighbours as adjacent literals, so it has to be defined as
    // a quoted string.
    EXPECT_EQ(version.out, std::string(exe.name) + " " KESTREL_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const test::RunResult unknown = test::RunProgram(exe.path, {"--colour"}, dir.Path(), 20);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    // The complaint must be the first line, with the usage somewhere after it.
    EXPECT_EQ(unknown.err.rfind(std::string(exe.name) + ": unknown option --colour\n", 0), 0u) << unknown.err;
    EXPECT_NE(unknown.err.find(usage), std::string::npos) << unknown.err;

    const test::RunResult surplus = test::RunProgram(exe.path, exe.surplus, dir.Path(), 20);
    EXPECT_EQ(surplus.status, 2);
    EXPECT_EQ(surplus.out, "");
    EXPECT_NE(surplus.err.find(usage), std::string::npos) << surplus.err;
  }
}

TEST(CommandLine, HelpNamesTheOptions) {
  // Matched with its exact spacing and line end in the help of both programs, so a change of
  // wording has to be made in both and here.
  const std::string extras = "--extras  also F7 out of service, F8 route list, F9 print chart\n";
#ifdef KESTREL_WINDOW_EXE
  const test::RunResult window = test::RunProgram(KESTREL_WINDOW_EXE, {"--help"}, ".", 20);
  EXPECT_EQ(window.out.rfind("usage: kestrel [--extras [--heard HEARD [--stale-days N]]] [--desktop]\n"
                             "               [FILE | --file FILE]\n",
                             0),
            0u)
      << window.out;
  EXPECT_NE(window.out.find(extras), std::string::npos) << window.out;
#endif
  const test::RunResult headless = test::RunProgram(KESTREL_HEADLESS_EXE, {"--help"}, ".", 20);
  for (const std::string& option :
       {std::string("--mouse="), std::string("--no-display"), extras, std::string("--heard HEARD")}) {
    EXPECT_NE(headless.out.find(option), std::string::npos) << option;
  }
}

// A missing FILE is the list reader's failure, as a missing digimap.dat is.
TEST(CommandLine, FileGivenOrMissing) {
  test::TempDir dir;
  ASSERT_TRUE(test::WriteFileBytes(dir.File("net.dat"), test::SmallNetwork()));
  // A name with a leading dash would be read as an option; the runs below reach this file only by
  // putting "--" before it.
  ASSERT_TRUE(test::WriteFileBytes(dir.File("-net.dat"), test::SmallNetwork()));

  const test::RunResult headless = test::RunHeadless(dir.Path(), "key Enter\nkey F10\n", {}, {"net.dat"});
  EXPECT_EQ(headless.status, 0) << headless.err;
  EXPECT_EQ(headless.out, "Programmende\n");
  const test::RunResult dashed = test::RunHeadless(dir.Path(), "key Enter\nkey F10\n", {"--"}, {"-net.dat"});
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  // Status 2 also stands for a usage error, so the text has to tell the two apart: a usage error
  // leaves standard output empty, while this failure is reported there.
  const test::RunResult headless_missing = test::RunHeadless(dir.Path(), "key Enter\n", {}, {"nosuch.dat"});
  EXPECT_EQ(headless_missing.status, 2);
  EXPECT_EQ(headless_missing.out, "Runtime error 002 at LoadDigis (opening nosuch.dat).\n");
  // The name is shown as it was given, not as code page 437 bytes.
  const test::RunResult umlaut_missing = test::RunHeadless(dir.Path(), "key Enter\n", {}, {"M\u00fcnchen.dat"});
  EXPECT_EQ(umlaut_missing.out, "Runtime error 002 at LoadDigis (opening M\u00fcnchen.dat).\n");

  const test::RunResult check = test::RunProgram(KESTREL_CHECK_EXE, {"net.dat"}, dir.Path());
  EXPECT_NE(check.out.find("net.dat: 12 digipeaters"), std::string::npos) << check.out;
  const test::RunResult check_dashed = test::RunProgram(KESTREL_CHECK_EXE, {"--", "-net.dat"}, dir.Path());
  EXPECT_NE(check_dashed.out.find("-net.dat: 12 digipeaters"), std::string::npos) << check_dashed.out;
  // Unlike the headless program, kestrel-check and kestrel-route report an unreadable list on
  // standard error.
  const test::RunResult check_missing = test::RunProgram(KESTREL_CHECK_EXE, {"nosuch.dat"}, dir.Path());
  EXPECT_EQ(check_missing.status, 2);
  EXPECT_NE(check_missing.err.find("nosuch.dat cannot be read"), std::string::npos) << check_missing.err;

  // --file uses up net.dat, which leaves the two calls as the only operands.
  const test::RunResult route = test::RunProgram(KESTREL_ROUTE_EXE, {"--file", "net.dat", "DB0AAA", "DB0BBB"}, dir.Path());
  EXPECT_EQ(route.status, 0) << route.err;
  const test::RunResult route_missing =
      test::RunProgram(KESTREL_ROUTE_EXE, {"--file", "nosuch.dat", "DB0AAA", "DB0BBB"}, dir.Path());
  EXPECT_EQ(route_missing.status, 2);
  EXPECT_NE(route_missing.err.find("nosuch.dat cannot be read"), std::string::npos) << route_missing.err;

#ifdef KESTREL_WINDOW_EXE
  // SDL's offscreen driver stands in for a display: the title is drawn, and
  // the load ends the program before it waits for a key.
  const test::RunResult window = test::RunProgram(
      "/usr/bin/env", {"SDL_VIDEODRIVER=offscreen", KESTREL_WINDOW_EXE, "nosuch.dat"}, dir.Path(), 20);
  // env replaces itself with the program it starts, so this status is the window program's own.
  EXPECT_EQ(window.status, 2);
  EXPECT_EQ(window.out, "Runtime error 002 at LoadDigis (opening nosuch.dat).\n");
#endif
}

}  // namespace
}  // namespace kestrel
