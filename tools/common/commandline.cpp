// --help, --version and a wrong command line, as every tool answers them.
#include "tools/common/commandline.h"

#include <cstdio>

namespace kestrel {

bool AnswersInformation(const std::string& arg, const char* tool, const char* usage, const char* help,
                        const char* version) {
  if (arg == "--help" || arg == "-h") {
    std::printf("%s%s", usage, help);
    return true;
  }
  if (arg == "--version") {
    std::printf("%s %s\n", tool, version);
    return true;
  }
  return false;
}

int RefuseCommandLine(const char* tool, const std::string& message, const char* usage) {
  std::fprintf(stderr, "%s: %s\n%s", tool, message.c_str(), usage);
  return 2;
}

}  // namespace kestrel
