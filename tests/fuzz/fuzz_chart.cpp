// Fuzz target: kestrel-chart's whole request, from its options to the chart
// written, on a small list. The input is the command line, its arguments
// separated by NUL bytes. A run ends with status 0 and the chart named by -o
// in place, 1 only for a route that does not exist, or 2 with a message; what
// it prints holds no control byte but the line feed. Arguments that name a
// folder (a "/") are left out, so that every file read or written lies in the
// target's scratch folder, and --dpi is fixed at 10, so that no chart takes
// longer than the fuzzer waits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tools/chart/tool.h"

namespace {

using namespace kestrel;

using fuzz::Broken;
using fuzz::HasControlByte;

// Two groups of digipeaters with links both ways and one way, one without a
// locator, one far off the map, and a heard file that names some of them.
constexpr const char* SmallList =
    "DB0AAA  JO62QM   3  438.300     (DB0BBB,DB0CCC),Berlin\r\n"
    "DB0BBB  JO62RM   1  438.150     (DB0AAA,DB0DDD),Ost\r\n"
    "DB0CCC  JO62PM   8 1298.950     (DB0AAA),West\r\n"
    "DB0DDD  JO63QA   3  144.800     (DB0BBB,DB0EEE),Nord\r\n"
    "DB0EEE  JO52QM   2  439.975     (),Insel\r\n"
    "DB0FFF           3  438.300     (DB0AAA),ohne Ort\r\n"
    "DB0ZZZ  ZZ99ZZ   3  438.300     (DB0AAA),weit weg\r\n";
constexpr const char* SmallHeard =
    "from,to,quality,first_heard,last_heard,broadcasts\r\n"
    "DB0AAA,DB0BBB,200,2026-01-01T00:00:00Z,2026-01-05T00:00:00Z,3\r\n";

void WriteFile(const char* name, const char* text) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) Broken("cannot write a fixture");
}

// The scratch folder as the current directory while an input runs, holding
// the list and the heard file and nothing else.
// The list and the heard file, and nothing else, in the current folder.
void PutFixtures() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    std::filesystem::remove_all(entry, ignored);
  WriteFile("digimap.dat", SmallList);
  WriteFile("heard.csv", SmallHeard);
}

// The arguments of `data`: NUL-separated, those with a "/" and every --dpi
// with its value left out, --dpi 10 at the end.
std::vector<std::string> Arguments(const std::string& data) {
  std::vector<std::string> args;
  std::size_t begin = 0;
  while (begin <= data.size()) {
    std::size_t end = data.find('\0', begin);
    if (end == std::string::npos) end = data.size();
    args.push_back(data.substr(begin, end - begin));
    begin = end + 1;
  }
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--dpi") {
      ++i;
      continue;
    }
    if (args[i].find('/') != std::string::npos || args[i].starts_with("--dpi")) continue;
    kept.push_back(args[i]);
  }
  kept.insert(kept.end(), {"--dpi", "10"});
  return kept;
}

// The -o value the chart tool reads last, or empty.
std::string OutputOf(const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == "-o" && i + 1 < args.size()) out = args[++i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 512) return 0;
  const std::vector<std::string> args =
      Arguments(std::string(reinterpret_cast<const char*>(data), size));
  fuzz::ScratchDir scratch;
  PutFixtures();
  const ToolRun run = RunChartTool(args);
  FUZZ_CHECK(run.Status == 0 || run.Status == 1 || run.Status == 2);
  FUZZ_CHECK(!HasControlByte(run.Out));
  FUZZ_CHECK(!HasControlByte(MessageShown(run.Err)) &&
             !HasControlByte(MessageShown(run.ErrAfterOut)));
  if (run.Status == 2) FUZZ_CHECK(run.Err.find("kestrel-chart: ") != std::string::npos);
  const std::string out = OutputOf(args);
  const bool answered =
      run.Out.starts_with("usage:") || run.Out.starts_with("kestrel-chart ");  // --help, --version
  if (run.Status == 0 && !answered) {
    std::error_code error;
    FUZZ_CHECK(!out.empty() && std::filesystem::is_regular_file(out, error) &&
               std::filesystem::file_size(out, error) > 0);
  }
  FUZZ_CHECK(std::filesystem::is_regular_file("digimap.dat"));
  return 0;
}
