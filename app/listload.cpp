// Loading a named list into the program's tables.
#include "app/listload.h"

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"

namespace kestrel {

void LoadProgramList(const std::string& file) {
  DigiFileName = file;
  LoadDigis();
  BuildLinks();
}

}  // namespace kestrel
