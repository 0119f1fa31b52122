// Reading the list for the maintainers' tools.
#include "tools/common/listread.h"

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "runtime/textfile.h"

namespace kestrel {

std::unique_ptr<ListRead> ReadList(const std::string& file, const std::string& tool) {
  auto list = std::make_unique<ListRead>();
  LoadDigis(list->Net, file);
  BuildLinks(list->Net, file);
  const int count = list->Net.DigiCount;
  list->Lines.resize(1);
  TextFile text;
  text.Open(file, tool);
  for (int n = 1; n <= count; ++n) list->Lines.push_back(ReadDigiLine(text));
  // The loader's rule: after a line end, anything but the end of the file is
  // one more line.
  if (count == MaxDigis) {
    while (!text.Eof()) {
      text.SkipLine();
      ++list->LinesLeftOut;
    }
  }
  text.Close();
  return list;
}

std::unique_ptr<ListRead> ReadListOrFail(const std::string& file, const std::string& tool,
                                         ToolRun& run) {
  try {
    return ReadList(file, tool);
  } catch (const FileError& failure) {
    run.Err += tool + ": " + file + " cannot be read: " + FileErrorReason(failure.Code) +
               " (error " + std::to_string(failure.Code) + ")\n";
    run.Status = BadRequest;
    return nullptr;
  }
}

}  // namespace kestrel
