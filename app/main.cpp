// KESTREL: the host reads its command line, then the program runs.
#include "app/program.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  kestrel::host::Start(argc, argv);
  kestrel::RunKestrel();
}
