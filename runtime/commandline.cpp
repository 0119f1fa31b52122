// Reading a command line by the conventions of every executable.
#include "runtime/commandline.h"

#include <cstdio>

#include "runtime/runtime.h"

namespace kestrel {

void RefuseCommandLine(const CommandText& text, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", text.Name, message.c_str());
  std::fputs(text.Usage, stderr);
  LeaveProcess(2);
}

std::vector<std::string> ReadCommandLine(int argc, char** argv, const CommandText& text,
                                         std::size_t max_operands, const OptionReader& option) {
  std::vector<std::string> operands;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options_end || arg == "-" || !arg.starts_with("-")) {
      operands.emplace_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(text.Usage, stdout);
      std::fputs(text.Help, stdout);
      LeaveProcess(0);
    } else if (arg == "--version") {
      std::printf("%s %s\n", text.Name, KESTREL_VERSION);
      LeaveProcess(0);
    } else if (!option(arg)) {
      RefuseCommandLine(text, "unknown option " + std::string(arg));
    }
  }
  if (operands.size() > max_operands) {
    RefuseCommandLine(text, "too many arguments: " + operands[max_operands] + " is one too many");
  }
  return operands;
}

}  // namespace kestrel
