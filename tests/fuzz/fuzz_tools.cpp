// Fuzz target: kestrel-check's whole path from a file name to its report, on
// arbitrary bytes as the list. The report is bounded by the list (a few
// findings per entry, no line longer than its texts allow) and holds no
// control byte but the line ends; kestrel-export's GeoJSON holds none either.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"
#include "tools/export/geojson.h"

namespace {

using namespace kestrel;

using fuzz::Broken;
using fuzz::HasControlByte;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ScratchDir scratch;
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
