// The test programs' LeaveProcess: linked in place of the program's own, it
// turns every program end into a ProgramEnd exception.
#include "program_end.h"

#include "runtime/runtime.h"

namespace kestrel {

void LeaveProcess(int status) { throw test::ProgramEnd{status}; }

}  // namespace kestrel
