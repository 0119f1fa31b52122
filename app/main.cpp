// KESTREL: the host reads its command line, the switches and the heard file
// are set and the list is chosen, then the program runs.
#include "app/arguments.h"
#include "app/extras.h"
#include "app/listchoice.h"
#include "app/program.h"
#include "heard/heardfile.h"
#include "machine/host.h"
#include "map/heardmarks.h"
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
  if (arguments.HeardFile) {
    // A heard file that cannot be read is refused as a mistake of the
    // command line, before a screen opens.
    std::vector<HeardLink> heard;
    std::string reason;
    if (!ReadHeardFile(*arguments.HeardFile, heard, reason)) host::RefuseCommandLine(reason);
    SetHeardLinks(std::move(heard), arguments.StaleDays.value_or(DefaultStaleDays));
  }
  ChooseList(arguments);
  RunKestrel();
}
