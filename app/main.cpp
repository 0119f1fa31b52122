// KESTREL: the host reads its command line, the switches are set and the list
// is chosen, then the program runs.
#include "app/arguments.h"
#include "app/extras.h"
#include "app/listchoice.h"
#include "app/program.h"
#include "machine/host.h"
#include "runtime/console.h"

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  kestrel::ProgramArguments arguments;
  const std::vector<std::string> operands = kestrel::host::Start(
      argc, argv, [&](std::string_view option) { return kestrel::TakeProgramOption(option, arguments); });
  if (!operands.empty()) arguments.ListFile = operands[0];
  kestrel::SetExtrasOn(arguments.Extras);
  kestrel::ChooseList(arguments);
  kestrel::RunKestrel();
}
