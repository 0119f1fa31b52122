// Reading the list for the maintainers' tools.
#include "tools/common/listread.h"

#include <cstdio>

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

std::string ListReadFailure(const std::string& file, const std::string& tool, int code) {
  return tool + ": " + file + " cannot be read: " + FileErrorReason(code) + " (error " + std::to_string(code) + ")";
}

std::unique_ptr<ListRead> ReadListOrSay(const std::string& file, const std::string& tool) {
  try {
    return ReadList(file, tool);
  } catch (const FileError& failure) {
    std::fprintf(stderr, "%s\n", ListReadFailure(file, tool, failure.Code).c_str());
    return nullptr;
  }
}

}  // namespace kestrel
