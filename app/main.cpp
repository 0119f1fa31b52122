// KESTREL: the host reads its command line, the switches are set and the list
// is chosen, then the program runs.
#include "app/listchoice.h"
#include "app/program.h"
#include "platform/console.h"
#include "platform/extras.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  const kestrel::ProgramArguments arguments = kestrel::host::Start(argc, argv);
  kestrel::SetExtrasOn(arguments.Extras);
  kestrel::ChooseList(arguments);
  kestrel::RunKestrel();
}
