// KESTREL: the host reads its command line, then the program runs.
#include "app/program.h"
#include "platform/console.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  kestrel::host::Start(argc, argv);
  kestrel::RunKestrel();
}
