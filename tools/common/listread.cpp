// Reading the list for the maintainers' tools.
#include "tools/common/listread.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "runtime/textfile.h"

namespace kestrel {

ListLines ReadList(const std::string& file, const std::string& tool) {
  DigiFileName = file;
  LoadDigis();
  BuildLinks();
  ListLines list;
  list.Lines.resize(1);
  TextFile text;
  text.Open(DigiFileName, tool);
  for (int n = 1; n <= DigiCount; ++n) list.Lines.push_back(ReadDigiLine(text));
  // The loader's rule: after a line end, anything but the end of the file is
  // one more line.
  if (DigiCount == MaxDigis) {
    while (!text.Eof()) {
      text.SkipLine();
      ++list.LinesLeftOut;
    }
  }
  text.Close();
  return list;
}

std::string ListReadFailure(const std::string& file, const std::string& tool, int code) {
  // A pipe or a device could not be read a second time, a device perhaps
  // never to an end: the text files refuse them with EINVAL.
  const std::string reason = code == EINVAL ? "not a regular file" : std::strerror(code);
  return tool + ": " + file + " cannot be read: " + reason + " (error " + std::to_string(code) + ")";
}

bool ReadListOrSay(const std::string& file, const std::string& tool, ListLines& list) {
  try {
    list = ReadList(file, tool);
    return true;
  } catch (const FileError& failure) {
    std::fprintf(stderr, "%s\n", ListReadFailure(file, tool, failure.Code).c_str());
    return false;
  }
}

}  // namespace kestrel
