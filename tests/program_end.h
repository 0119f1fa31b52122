// In the test programs the program's end does not leave the process: the
// last step of EndProgram and RunError throws ProgramEnd instead, after the
// cleanup chain has run and the console has been flushed.
#pragma once

namespace kestrel::test {

struct ProgramEnd {
  int status;
};

}  // namespace kestrel::test
