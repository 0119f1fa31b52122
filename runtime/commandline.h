// The command line every executable reads the same way: --help and --version
// on standard output with status 0, an unknown option or a wrong number of
// operands as the usage on standard error with status 2, "--" ending the
// options so that a file name may start with '-'.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// An executable's name and texts. Usage is the "usage: ..." lines; Help
// follows it for --help.
struct CommandText {
  const char* Name;
  const char* Usage;
  const char* Help;
};

// Takes one option of the executable's own; false for one it does not know.
using OptionReader = std::function<bool(std::string_view)>;

// Reads argv[1..] and returns the operands. --help and --version end the
// process. Every other option goes to `option`; an option it does not know,
// or more than `max_operands` operands, ends the process with the usage.
std::vector<std::string> ReadCommandLine(int argc, char** argv, const CommandText& text,
                                         std::size_t max_operands, const OptionReader& option);

// "NAME: MESSAGE" and the usage on standard error, then the end with status 2.
[[noreturn]] void RefuseCommandLine(const CommandText& text, const std::string& message);

}  // namespace kestrel
