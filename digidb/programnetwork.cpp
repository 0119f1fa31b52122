// The program's list.
#include "digidb/programnetwork.h"

namespace kestrel {

Network ProgramNetwork;

}  // namespace kestrel
