// Fuzz target: the headless host's script reader on arbitrary text. Every
// line either parses into well-formed steps or is refused with a reason; a
// script whose lines all parse loads as exactly those steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "hosts/host_headless.h"
#include "program_end.h"

namespace {

using namespace kestrel;

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// `typed` says whether the step comes from a `type` line, whose characters
// without a code page 437 form are dropped, so that it may push no key.
void CheckStep(const ScriptStep& step, bool typed) {
  switch (step.kind) {
    case ScriptStep::Kind::Keys:
      FUZZ_CHECK(typed || !step.codes.empty());
      break;
    case ScriptStep::Kind::Pass:
      FUZZ_CHECK(step.count >= 1);
      break;
    case ScriptStep::Kind::Press:
    case ScriptStep::Kind::Release:
    case ScriptStep::Kind::MoveAndPress:
      FUZZ_CHECK(step.buttons == 1 || step.buttons == 2 || step.buttons == 4);
      break;
    case ScriptStep::Kind::Shot:
      FUZZ_CHECK(!step.file.empty());
      break;
    case ScriptStep::Kind::FileRemove:
    case ScriptStep::Kind::FileWrite:
      // Only files of the current directory may be touched.
      FUZZ_CHECK(PlainName(step.file));
      FUZZ_CHECK(step.kind == ScriptStep::Kind::FileRemove || PlainName(step.from));
      break;
    case ScriptStep::Kind::Move:
    case ScriptStep::Kind::Close:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t total = 0;
  bool all_parsed = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<ScriptStep> steps;
    std::string error;
    const std::string line = text.substr(start, end - start);
    if (ParseScriptLine(line, steps, error)) {
      FUZZ_CHECK(steps.size() <= 2);
      const std::size_t first = line.find_first_not_of(" \t\v\f\r");
      const bool typed = first != std::string::npos && line.compare(first, 4, "type") == 0;
      for (const ScriptStep& step : steps) CheckStep(step, typed);
      total += steps.size();
    } else {
      FUZZ_CHECK(!error.empty());
      all_parsed = false;
    }
    start = end + 1;
  }
  if (all_parsed) {
    try {
      HeadlessLoadScript(text);
      FUZZ_CHECK(HeadlessPendingSteps() == total);
    } catch (const test::ProgramEnd&) {
      kestrel::fuzz::Broken("a script whose lines all parse was refused");
    }
  }
  return 0;
}
