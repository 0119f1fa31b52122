// Reading a command line by the conventions of every executable.
#include "runtime/commandline.h"

#include <cstdio>

#include "runtime/console.h"
#include "runtime/runtime.h"

namespace kestrel {

// Splits arguments into operands and options and turns mistakes into a usage message.
// ParseCommandLine walks the arguments and hands each option it does not know itself to the
// caller's OptionReader, together with an OptionValues that refers to the loop's own index.
// ReadCommandLine wraps this for a process, ending it for help, version or a UsageError.
std::optional<std::string> OptionValues::Value(std::string_view name) {
  const std::string& option = args_[at_];
  if (option == name) {
    if (at_ + 1 == args_.size()) throw UsageError{std::string(name) + " needs a value"};
    // Moves the parser's index onto the value, so its loop goes on behind it: for "--file a b" the
    // index goes from 0 to 1 and the next argument read is "b".
    return args_[++at_];
  }
  // The size test makes sure there is a character behind the name. "--files=x" is not taken for
  // "--file", while "--file=" yields an empty value, not nullopt.
  if (option.size() > name.size() && option.starts_with(name) && option[name.size()] == '=') {
    return option.substr(name.size() + 1);
  }
  return std::nullopt;
}

std::vector<std::string> OptionValues::Following(std::size_t count, const std::string& missing) {
  // at_ is a valid index, so the subtraction cannot wrap: with 3 arguments and at_ 1, one is left.
  if (args_.size() - at_ - 1 < count) throw UsageError{missing};
  std::vector<std::string> values(args_.begin() + static_cast<std::ptrdiff_t>(at_ + 1),
                                  args_.begin() + static_cast<std::ptrdiff_t>(at_ + 1 + count));
  at_ += count;
  return values;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t max_operands,
                             const OptionReader& option) {
  CommandLine line;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end || arg == "-" || !arg.starts_with("-")) {
      line.Operands.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "--help" || arg == "-h") {
      line.Request = CommandRequest::Help;
      // Returns at once, so later arguments go unread and the operand limit is not applied.
      return line;
    } else if (arg == "--version") {
      line.Request = CommandRequest::Version;
      return line;
    } else {
      OptionValues values(args, i);
      if (!option(arg, values)) throw UsageError{"unknown option " + arg};
    }
  }
  if (line.Operands.size() > max_operands) {
    // Index max_operands is the first surplus operand: with a limit of 1, "a b c" names "b".
    throw UsageError{"too many arguments: " + line.Operands[max_operands] + " is one too many"};
  }
  return line;
}

std::string HelpText(const CommandText& text) {
  return std::string(text.Usage) + text.Help;
}

std::string VersionText(const CommandText& text) {
  return std::string(text.Name) + " " KESTREL_VERSION "\n";
}

std::string RefusalText(const CommandText& text, const std::string& message) {
  // The message may quote an argument, so its control bytes are escaped; the usage keeps its line
  // breaks.
  return std::string(text.Name) + ": " + ControlsEscaped(message) + "\n" + text.Usage;
}

void RefuseCommandLine(const CommandText& text, const std::string& message) {
  std::fputs(RefusalText(text, message).c_str(), stderr);
  LeaveProcess(2);
}

std::vector<std::string> ReadCommandLine(int argc, char** argv, const CommandText& text,
                                         std::size_t max_operands, const OptionReader& option) {
  CommandLine line;
  try {
    line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), max_operands, option);
  } catch (const UsageError& error) {
    // Does not return, so the code below sees only a completed parse.
    RefuseCommandLine(text, error.Text);
  }
  if (line.Request == CommandRequest::Help) {
    std::fputs(HelpText(text).c_str(), stdout);
    LeaveProcess(0);
  }
  if (line.Request == CommandRequest::Version) {
    std::fputs(VersionText(text).c_str(), stdout);
    LeaveProcess(0);
  }
  return line.Operands;
}

bool TakeListOption(OptionValues& values, std::optional<std::string>& file) {
  std::optional<std::string> named = values.Value("--file");
  if (!named) return false;
  if (file) throw UsageError{"--file is given twice"};
  file = std::move(named);
  return true;
}

std::optional<std::string> NamedList(const std::optional<std::string>& option_file,
                                     const std::string* operand) {
  if (operand == nullptr) return option_file;
  if (option_file)
    throw UsageError{"--file " + *option_file + " and " + *operand + " both name the list"};
  return *operand;
}

}  // namespace kestrel
