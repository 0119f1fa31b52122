// The program's tables are its one Network, and a list read into a value of
// its own leaves them alone. The list tools, the chart and the benchmarks work
// on such values: none of their sources names one of the program's tables,
// the program's list file or the screen's out-of-service set as a
// program-wide name. A name after
// ".", "->" or "::" is a member or qualified otherwise, and a member
// declaration ("std::vector<bool> Digis;") names a member of its own; both
// are allowed, as is any name in a comment or a string.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"
#include "digidb_fixture.h"
#include "runtime/runtime.h"
#include "runtime/textfile.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 11> ProgramWideNames = {
    "Digis",        "DigiCount", "LinkFrom",    "LinkTo",           "LinkCost",      "LinkCount",
    "DigiFileName", "RouteList", "RouteLength", "UserOutOfService", "ProgramNetwork"};

class ProgramNetworkTest : public test::DigiDbTest {
 protected:
  ProgramNetworkTest() : saved_file_(DigiFileName) {}
  ~ProgramNetworkTest() override { DigiFileName = saved_file_; }

 private:
  std::string saved_file_;
};

TEST_F(ProgramNetworkTest, TheTablesNamesAreTheProgramsNetworkFilledFromDigiFileName) {
  EXPECT_EQ(&Digis, &ProgramNetwork.Digis);
  EXPECT_EQ(&DigiCount, &ProgramNetwork.DigiCount);
  EXPECT_EQ(&LinkFrom, &ProgramNetwork.LinkFrom);
  EXPECT_EQ(&LinkTo, &ProgramNetwork.LinkTo);
  EXPECT_EQ(&LinkCost, &ProgramNetwork.LinkCost);
  EXPECT_EQ(&LinkCount, &ProgramNetwork.LinkCount);
  ASSERT_TRUE(test::WriteFileBytes(dir_.File("mine.dat"),
                                   Lines({Line("DB0AAA", "(DB0BBB),x"), Line("DB0BBB", "(),y")})));
  DigiFileName = "mine.dat";
  LoadDigis();
  BuildLinks();
  EXPECT_EQ(ProgramNetwork.DigiCount, 2);
  EXPECT_EQ(ProgramNetwork.Digis[2].Call, "DB0BBB ");
  EXPECT_EQ(ProgramNetwork.LinkCount, 1);
}

TEST_F(ProgramNetworkTest, AListReadIntoAValueLeavesTheProgramsTablesAndRouteAlone) {
  WriteDigimap(Lines({Line("DB0AAA", "(DB0BBB),x"), Line("DB0BBB", "(DB0AAA),y")}));
  LoadDigis();
  BuildLinks();
  ASSERT_TRUE(FindRoute(1, 2));
  ASSERT_TRUE(test::WriteFileBytes(
      dir_.File("other.dat"),
      Lines({Line("DB0XXX", "(DB0YYY),x"), Line("DB0YYY", "(DB0ZZZ),y"), Line("DB0ZZZ", "()")})));
  LoadDigis(Net(), "other.dat");
  BuildLinks(Net(), "other.dat");
  EXPECT_EQ(FindRoute(Net(), 1, 3), (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(Net().DigiCount, 3);
  EXPECT_EQ(Net().LinkCount, 2);
  EXPECT_EQ(DigiCount, 2);
  EXPECT_EQ(Digis[1].Call, "DB0AAA ");
  EXPECT_EQ(LinkCount, 2);
  EXPECT_EQ(RouteLength, 2);
  EXPECT_EQ(RouteList[2], 2);
}

// The file a reader is given is the one it opens and names when it fails.
TEST_F(ProgramNetworkTest, TheReadersOpenTheFileTheyAreGiven) {
  WriteDigimap(Lines({Line("DB0AAA", "()")}));
  for (const bool links : {false, true}) {
    try {
      links ? BuildLinks(Net(), "absent.dat") : LoadDigis(Net(), "absent.dat");
      ADD_FAILURE() << "the reader found absent.dat";
    } catch (const FileError& failure) {
      EXPECT_EQ(RunErrorText(failure.Code, failure.Place),
                std::string("Runtime error 002 at ") + (links ? "BuildLinks" : "LoadDigis") +
                    " (opening absent.dat).");
    }
  }
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The line without its // comment and with the insides of its string and
// character literals blanked, so that neither is taken for code. A line
// within a block comment is taken as code; the sources use none.
std::string CodeOf(const std::string& line) {
  std::string code = line;
  char quote = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quote != 0) {
      if (c == '\\' && i + 1 < code.size()) {
        code[i] = code[i + 1] = ' ';
        ++i;
      } else if (c == quote) {
        quote = 0;
      } else {
        code[i] = ' ';
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      code.erase(i);
      break;
    }
  }
  return code;
}

// The word ending just before `end` (after blanks, '&' and '*'), or "".
std::string_view WordBefore(std::string_view code, std::size_t end) {
  while (end > 0 && (code[end - 1] == ' ' || code[end - 1] == '&' || code[end - 1] == '*')) --end;
  std::size_t begin = end;
  while (begin > 0 && IsWordChar(code[begin - 1])) --begin;
  return code.substr(begin, end - begin);
}

// `name` at `at` declared as a member: a type before it (a word or a closing
// '>', then blanks) and ';', '=', '{' or '[' after it, on a line that is no
// extern declaration.
bool IsMemberDeclaration(std::string_view code, std::size_t at, std::size_t length) {
  if (code.find("extern") != std::string_view::npos) return false;
  std::size_t before = at;
  while (before > 0 &&
         (code[before - 1] == ' ' || code[before - 1] == '&' || code[before - 1] == '*'))
    --before;
  if (before == at || before == 0) return false;
  const char type_end = code[before - 1];
  if (type_end != '>' && !IsWordChar(type_end)) return false;
  if (IsWordChar(type_end)) {
    static constexpr std::array<std::string_view, 9> NotTypes = {
        "return", "throw", "case", "else", "do", "delete", "sizeof", "co_return", "new"};
    const std::string_view word = WordBefore(code, at);
    if (std::find(NotTypes.begin(), NotTypes.end(), word) != NotTypes.end()) return false;
  }
  std::size_t after = at + length;
  while (after < code.size() && code[after] == ' ') ++after;
  return after < code.size() &&
         (code[after] == ';' || code[after] == '=' || code[after] == '{' || code[after] == '[');
}

// The program-wide names the line uses, in order.
std::vector<std::string> ProgramWideUses(const std::string& line) {
  const std::string code = CodeOf(line);
  std::vector<std::string> uses;
  for (std::size_t at = 0; at < code.size(); ++at) {
    if (!IsWordChar(code[at]) || (at > 0 && IsWordChar(code[at - 1]))) continue;
    std::size_t end = at;
    while (end < code.size() && IsWordChar(code[end])) ++end;
    const std::string_view word = std::string_view(code).substr(at, end - at);
    const bool listed =
        std::find(ProgramWideNames.begin(), ProgramWideNames.end(), word) != ProgramWideNames.end();
    const char before = at > 0 ? code[at - 1] : ' ';
    if (listed && before != '.' && before != '>' && before != ':' &&
        !IsMemberDeclaration(code, at, word.size())) {
      uses.emplace_back(word);
    }
    at = end - 1;
  }
  return uses;
}

TEST(NetworkValueTest, TheScannerTellsProgramWideNamesFromMembers) {
  const struct {
    const char* line;
    std::vector<std::string> uses;
  } cases[] = {
      {"  for (int n = 1; n <= DigiCount; ++n) x += Digis[n].Lon;", {"DigiCount", "Digis"}},
      {"  return LinkCount;", {"LinkCount"}},
      {"extern std::int16_t& DigiCount;", {"DigiCount"}},
      {"  DigiFileName = file;", {"DigiFileName"}},
      {"  f(RouteList.data(), RouteLength, UserOutOfService, ProgramNetwork);",
       {"RouteList", "RouteLength", "UserOutOfService", "ProgramNetwork"}},
      {"  k <= net.LinkCount && net.LinkFrom[k] == p->LinkTo[k] + kestrel::LinkCost[k];", {}},
      {"  std::vector<bool> Digis;", {}},
      {"  std::array<std::int16_t, MaxLinks + 1> LinkFrom{};", {}},
      {"  std::int16_t DigiCount = 0;", {}},
      {"  x = 1;  // reads Digis and DigiCount", {}},
      {"  Say(\"no DigiFileName here\", 'D');", {}},
      {"  MyDigis[DigiCountOf(n)];", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramWideUses(c.line), c.uses) << c.line;
}

bool IsSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".hpp";
}

TEST(NetworkValueTest, ToolsChartAndBenchmarksNameNoProgramWideTable) {
  const fs::path root = KESTREL_SOURCE_DIR;
  std::string offences;
  int files = 0;
  for (const char* folder : {"tools", "chart", "bench"}) {
    ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.is_regular_file() && IsSource(entry.path())) sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& file : sources) {
      ++files;
      std::ifstream in(file);
      int line_number = 0;
      for (std::string line; std::getline(in, line);) {
        ++line_number;
        for (const std::string& name : ProgramWideUses(line)) {
          offences += fs::relative(file, root).string() + ":" + std::to_string(line_number) + ": " +
                      name + " is the program's; pass the Network (or the file name) instead\n";
        }
      }
    }
  }
  EXPECT_GT(files, 20) << "too few sources found; is the source root right?";
  EXPECT_TRUE(offences.empty()) << offences;
}

}  // namespace
}  // namespace kestrel
