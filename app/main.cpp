// KESTREL: the host reads its command line, the list is chosen, then the
// program runs.
#include "app/listchoice.h"
#include "app/program.h"
#include "platform/console.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  kestrel::ChooseList(kestrel::host::Start(argc, argv));
  kestrel::RunKestrel();
}
