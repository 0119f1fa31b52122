// KESTREL: the host reads its command line, the switches are set and the list
// is chosen, then the program runs.
#include "app/arguments.h"
#include "app/extras.h"
#include "app/listchoice.h"
#include "app/program.h"
#include "machine/host.h"
#include "runtime/console.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  ProgramArguments arguments;
  const std::vector<std::string> operands =
      host::Start(argc, argv, [&](std::string_view option, OptionValues& values) {
        return TakeProgramOption(option, values, arguments);
      });
  try {
    TakeProgramOperands(operands, arguments);
  } catch (const UsageError& error) {
    host::RefuseCommandLine(error.Text);
  }
  SetExtrasOn(arguments.Extras);
  ChooseList(arguments);
  RunKestrel();
}
