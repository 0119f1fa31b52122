// The command line every executable reads the same way: --help and --version
// on standard output with status 0, an unknown option or a wrong number of
// operands as the usage on standard error with status 2, "--" ending the
// options so that a file name may start with '-', an option's value as
// "--name VALUE" or "--name=VALUE", and the list as `--file FILE` or as an
// operand.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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

// A mistake on the command line, said in one line without the program's name.
struct UsageError {
  std::string Text;
};

// The arguments behind the option being read, for the values it takes. A
// value is taken whatever it looks like, even "--help" or "--".
class OptionValues {
 public:
  OptionValues(const std::vector<std::string>& args, std::size_t& at) : args_(args), at_(at) {}

  // The value when the option is `name`: "NAME VALUE" takes the next
  // argument, "NAME=VALUE" the rest of the option; nullopt for another
  // option. Throws UsageError "NAME needs a value" when nothing follows.
  std::optional<std::string> Value(std::string_view name);
  // The next `count` arguments; throws UsageError{missing} when fewer follow.
  std::vector<std::string> Following(std::size_t count, const std::string& missing);

 private:
  const std::vector<std::string>& args_;
  std::size_t& at_;  // the option being read
};

// Takes one option of the executable's own, with `values` for what it takes;
// false for one it does not know. May throw UsageError.
using OptionReader = std::function<bool(std::string_view option, OptionValues& values)>;

enum class CommandRequest { Run, Help, Version };

struct CommandLine {
  CommandRequest Request = CommandRequest::Run;
  std::vector<std::string> Operands;
};

// Reads `args` (argv[1..]) in order until --help or --version, which end the
// reading and ask for their text. Every other option goes to `option`.
// Throws UsageError for an option it does not know and for more than
// `max_operands` operands.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t max_operands,
                             const OptionReader& option);

// What --help, --version and a usage error write.
std::string HelpText(const CommandText& text);
std::string VersionText(const CommandText& text);
std::string RefusalText(const CommandText& text, const std::string& message);

// ParseCommandLine on argv, for a process: returns the operands of a run;
// --help and --version end the process with their text on standard output
// and status 0, a usage error with RefuseCommandLine.
std::vector<std::string> ReadCommandLine(int argc, char** argv, const CommandText& text,
                                         std::size_t max_operands, const OptionReader& option);

// "NAME: MESSAGE" and the usage on standard error, then the end with status 2.
[[noreturn]] void RefuseCommandLine(const CommandText& text, const std::string& message);

// Takes "--file FILE", which names the list, into `file`; false for another
// option. Throws UsageError when it is given twice.
bool TakeListOption(OptionValues& values, std::optional<std::string>& file);

// The list named by --file (`option_file`) or by the operand meant for it
// (null: none there); nullopt when neither names one. Throws UsageError
// when both do.
std::optional<std::string> NamedList(const std::optional<std::string>& option_file,
                                     const std::string* operand);

}  // namespace kestrel
