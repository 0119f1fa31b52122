// The list on the command line of every program: the last operand or
// --file FILE, not both; and with neither, the list the list tools choose
// (digimap.dat in the current folder, else the user's own list, else the
// installed sample, named on standard error unless it is the current
// folder's), while the map programs and kestrel-import keep digimap.dat of
// the current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "small_network.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

std::string CannotBeRead(const std::string& tool, const std::string& list) {
  return tool + ": " + list + " cannot be read: No such file or directory (error 2)\n";
}

// One way to call a program, with what it says about the list L it is given,
// which does not exist (kestrel-import writes it).
struct Call {
  const char* name;
  std::string exe;
  std::vector<std::string> before;  // the arguments before the list
  std::string (*named)(const std::string& tool, const std::string& list);
  std::string both;  // what it says to "--file a.dat ... b.dat"
  std::vector<std::string> env = {};
};

const std::string NamedTwice = "--file a.dat and b.dat both name the list";

std::vector<Call> Calls(const std::string& script, const std::string& sheet) {
  auto load_fails = [](const std::string&, const std::string& list) {
    return "Runtime error 002 at LoadDigis (opening " + list + ").\n";
  };
  std::vector<Call> calls = {
      {"kestrel-check", KESTREL_CHECK_EXE, {}, CannotBeRead, NamedTwice},
      {"kestrel-export", KESTREL_EXPORT_EXE, {"--kml"}, CannotBeRead, NamedTwice},
      {"kestrel-route",
       KESTREL_ROUTE_EXE,
       {"DB0AAA", "DB0BBB"},
       CannotBeRead,
       "a route takes two calls, FROM and TO; b.dat is one too many"},
      {"kestrel-route",
       KESTREL_ROUTE_EXE,
       {"--reach", "DB0AAA"},
       CannotBeRead,
       "--reach takes one call; b.dat is one too many"},
      {"kestrel-route",
       KESTREL_ROUTE_EXE,
       {"--weak-points"},
       CannotBeRead,
       "--weak-points takes no calls"},
      {"kestrel-chart", KESTREL_CHART_EXE, {"-o", "c.svg"}, CannotBeRead, NamedTwice},
      {"kestrel-import",
       KESTREL_IMPORT_EXE,
       {sheet},
       [](const std::string&, const std::string& list) {
         return list + ": 1 digipeater written from ";
       },
       NamedTwice},
      {"kestrel-headless", KESTREL_HEADLESS_EXE, {script}, load_fails, NamedTwice},
  };
#ifdef KESTREL_WINDOW_EXE
  // SDL's offscreen driver stands in for a display; the failed load ends the
  // program before it waits for a key.
  calls.push_back(
      {"kestrel", KESTREL_WINDOW_EXE, {}, load_fails, NamedTwice, {"SDL_VIDEODRIVER=offscreen"}});
#endif
  return calls;
}

// `exe` with `args` in `dir`, HOME set to `home` and XDG_DATA_HOME to `xdg`
// (empty: unset).
RunResult RunWith(const std::string& exe, const std::vector<std::string>& args,
                  const std::string& dir, const std::string& home, const std::string& xdg = "",
                  const std::vector<std::string>& env = {}) {
  std::vector<std::string> all = {"-u", "XDG_DATA_HOME", "HOME=" + home};
  if (!xdg.empty()) all.push_back("XDG_DATA_HOME=" + xdg);
  all.insert(all.end(), env.begin(), env.end());
  all.push_back(exe);
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/env", all, dir, 30);
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A named list wins over the current folder's; both forms at once, or
// --file twice, are usage errors.
TEST(ListArgument, OperandOrFileOptionOfEveryProgram) {
  TempDir home, files;
  const std::string script = files.File("end.script");
  const std::string sheet = files.File("sheet.csv");
  ASSERT_TRUE(WriteFileBytes(script, "key Enter\nkey F10\n"));
  ASSERT_TRUE(WriteFileBytes(sheet, "call,locator\nDB0AAA,JO62QM\n"));
  for (const Call& c : Calls(script, sheet)) {
    SCOPED_TRACE(testing::PrintToString(Joined({c.name}, c.before)));
    TempDir dir;
    ASSERT_TRUE(WriteSmallNetwork(dir.Path()));
    const struct {
      const char* form;
      std::vector<std::string> args;
      std::string list;
    } named[] = {
        {"operand", Joined(c.before, {"one.dat"}), "one.dat"},
        {"--file", Joined({"--file", "two.dat"}, c.before), "two.dat"},
        {"--file=", Joined(c.before, {"--file=three.dat"}), "three.dat"},
        {"after --", Joined(c.before, {"--", "-four.dat"}), "-four.dat"},
    };
    for (const auto& n : named) {
      const RunResult r = RunWith(c.exe, n.args, dir.Path(), home.Path(), "", c.env);
      EXPECT_NE((r.out + r.err).find(c.named(c.name, n.list)), std::string::npos) << n.form << "\n"
                                                                                  << r.out << r.err;
    }

    const std::string usage = std::string("usage: ") + c.name;
    const struct {
      std::vector<std::string> args;
      std::string message;
    } refused[] = {
        {Joined(Joined({"--file", "a.dat"}, c.before), {"b.dat"}), c.both},
        {Joined({"--file", "a.dat", "--file", "b.dat"}, c.before), "--file is given twice"},
        {Joined(c.before, {"--file"}), "--file needs a value"},
    };
    for (const auto& u : refused) {
      const RunResult r = RunWith(c.exe, u.args, dir.Path(), home.Path(), "", c.env);
      EXPECT_EQ(r.status, 2) << u.message;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err.rfind(std::string(c.name) + ": " + u.message + "\n" + usage, 0), 0u) << r.err;
    }
  }
}

// The list tools, each with arguments that any list answers. A tool whose
// operands are not the list names it with `list_option`.
struct ListTool {
  const char* name;
  std::string exe;
  std::vector<std::string> args;
  const char* list_option = nullptr;
};

const ListTool ListTools[] = {
    {"kestrel-check", KESTREL_CHECK_EXE, {}},
    {"kestrel-export", KESTREL_EXPORT_EXE, {"--csv"}},
    {"kestrel-route", KESTREL_ROUTE_EXE, {"--weak-points"}},
    {"kestrel-chart", KESTREL_CHART_EXE, {"--date", "2026-01-01", "-o", "c.svg"}},
    {"kestrel-heard", KESTREL_HEARD_EXE, {KESTREL_SOURCE_DIR "/sample/nodes.pcap"}, "--list"},
};

// Each choice answers as the same tool given the chosen list by name.
TEST(ListArgument, WithoutAListTheToolsChooseTheCurrentFoldersTheUsersOrTheSample) {
  TempDir cwd, empty_cwd, home, xdg, prefix;
  const std::string users = home.File(".local/share/kestrel");
  fs::create_directories(users);
  fs::create_directories(xdg.File("kestrel"));
  ASSERT_TRUE(WriteSmallNetwork(users));
  ASSERT_TRUE(WriteSmallNetwork(xdg.File("kestrel")));
  ASSERT_TRUE(WriteFileBytes(cwd.File("digimap.dat"), SmallNetwork() + SmallNetwork()));
  // An installation in a scratch prefix: the tool in bin/, the sample where
  // the installed tools look for it.
  const fs::path bin = fs::canonical(prefix.Path()) / "bin";
  const fs::path sample_dir = (bin / KESTREL_SAMPLE_FROM_BINDIR).lexically_normal();
  fs::create_directories(bin);
  fs::create_directories(sample_dir);
  ASSERT_TRUE(CopySampleDigimap(sample_dir.string()));

  for (const ListTool& tool : ListTools) {
    SCOPED_TRACE(tool.name);
    const std::string installed = (bin / tool.name).string();
    fs::copy_file(tool.exe, installed);
    fs::permissions(installed, fs::perms::owner_all);
    const struct {
      const char* where;
      std::string exe, dir, xdg, list;
      bool said;
    } choices[] = {
        {"the current folder's", tool.exe, cwd.Path(), xdg.Path(), "digimap.dat", false},
        {"the user's", tool.exe, empty_cwd.Path(), "", users + "/digimap.dat", true},
        {"the user's under XDG_DATA_HOME", tool.exe, empty_cwd.Path(), xdg.Path(),
         xdg.File("kestrel/digimap.dat"), true},
        {"the sample", installed, empty_cwd.Path(), "", (sample_dir / "digimap.dat").string(),
         true},
    };
    const TempDir nobody;  // a home without a list
    for (const auto& c : choices) {
      SCOPED_TRACE(c.where);
      const std::string& home_path =
          std::string(c.where) == "the sample" ? nobody.Path() : home.Path();
      const RunResult chosen = RunWith(c.exe, tool.args, c.dir, home_path, c.xdg);
      const std::vector<std::string> naming =
          tool.list_option ? Joined({tool.list_option, c.list}, tool.args) : Joined(tool.args, {c.list});
      const RunResult named = RunWith(c.exe, naming, c.dir, home_path, c.xdg);
      EXPECT_LE(chosen.status, 1) << chosen.err;
      EXPECT_EQ(chosen.status, named.status);
      EXPECT_EQ(chosen.out, named.out);
      EXPECT_EQ(named.err, "");
      EXPECT_EQ(chosen.err, c.said ? std::string(tool.name) + ": reading " + c.list + "\n" : "");
    }
  }
}

// kestrel, kestrel-headless and kestrel-import take digimap.dat of the
// current folder when no list is named, whatever the user has elsewhere.
TEST(ListArgument, TheMapProgramsAndTheImportKeepTheCurrentFolder) {
  TempDir cwd, home, files;
  const std::string users = home.File(".local/share/kestrel");
  fs::create_directories(users);
  ASSERT_TRUE(WriteSmallNetwork(users));
  const std::string script = files.File("end.script");
  const std::string sheet = files.File("sheet.csv");
  ASSERT_TRUE(WriteFileBytes(script, "key Enter\nkey F10\n"));
  ASSERT_TRUE(WriteFileBytes(sheet, "call,locator\nDB0AAA,JO62QM\n"));

  const std::string missing = "Runtime error 002 at LoadDigis (opening digimap.dat).\n";
  EXPECT_EQ(RunWith(KESTREL_HEADLESS_EXE, {script}, cwd.Path(), home.Path()).out, missing);
#ifdef KESTREL_WINDOW_EXE
  EXPECT_EQ(
      RunWith(KESTREL_WINDOW_EXE, {}, cwd.Path(), home.Path(), "", {"SDL_VIDEODRIVER=offscreen"})
          .out,
      missing);
#endif
  const RunResult import = RunWith(KESTREL_IMPORT_EXE, {sheet}, cwd.Path(), home.Path());
  EXPECT_EQ(import.out.rfind("digimap.dat: 1 digipeater written from ", 0), 0u)
      << import.out << import.err;
  EXPECT_EQ(ReadFileBytes(cwd.File("digimap.dat")).substr(0, 6), "DB0AAA");
  EXPECT_EQ(ReadFileBytes(users + "/digimap.dat"), SmallNetwork());
}

}  // namespace
}  // namespace kestrel::test
