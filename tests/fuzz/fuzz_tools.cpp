// Fuzz target: kestrel-check's whole path from a file name to its report, on
// arbitrary bytes as the list. The report is bounded by the list (a few
// findings per entry, no line longer than its texts allow) and holds no
// control byte but the line ends; kestrel-export's GeoJSON holds none either.
// It stands with the tools, whose headers it needs, and so has its own
// scratch folder and its own way to stop.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "broken.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"
#include "tools/export/geojson.h"

namespace {

using namespace kestrel;

using fuzz_tools::Broken;

// A private folder, made on the first input and removed at exit, is the
// current directory while an input runs; the fuzzer's own paths are relative
// to the directory it was started in, so each input goes back there.
char ScratchName[4096];

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchName, ignored);
}

class InScratch {
 public:
  InScratch() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (ScratchName[0] == '\0') {
      const std::string pattern =
          (std::filesystem::temp_directory_path() / "kestrel-fuzz-tools-XXXXXX").string();
      if (pattern.size() >= sizeof ScratchName) Broken("temporary directory name too long");
      pattern.copy(ScratchName, pattern.size());
      if (mkdtemp(ScratchName) == nullptr) Broken("cannot make a scratch folder");
      std::atexit(RemoveScratch);
    }
    if (previous_ < 0 || chdir(ScratchName) != 0) Broken("cannot enter the scratch folder");
  }
  ~InScratch() {
    if (fchdir(previous_) != 0) Broken("cannot leave the scratch folder");
    close(previous_);
  }
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;

 private:
  int previous_;
};

bool HasControlByte(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InScratch scratch;
  const std::string file = "list.dat";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ToolRun run;
  const std::unique_ptr<CheckInput> read = ReadListOrFail(file, "fuzz", run);
  if (!read) Broken("a regular file could not be read");
  const CheckInput& in = *read;
  Findings findings;
  CheckEntries(in, findings);
  CheckLinks(in, findings);
  CheckNetwork(in, findings);
  // Each entry gives at most its columns' findings, its call's, and a few per
  // entry of its link list, which has at most 128 entries.
  FUZZ_CHECK(findings.size() <= 16 + static_cast<std::size_t>(in.Net.DigiCount) * (16 + 4 * 128));

  std::string report;
  ReportFindings(file, in.Net, findings, report);
  FUZZ_CHECK(!HasControlByte(report));
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = report.find('\n', start);
    FUZZ_CHECK(end != std::string::npos);
    FUZZ_CHECK(end - start <= 2048);
    start = end + 1;
  }
  FUZZ_CHECK(!HasControlByte(NetworkGeoJson(in.Net, in.Lines, true)));
  return 0;
}
