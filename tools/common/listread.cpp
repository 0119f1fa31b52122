// Reading the list for the maintainers' tools.
#include "tools/common/listread.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "platform/textfile.h"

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

bool ReadListOrSay(const std::string& file, const std::string& tool, ListLines& list) {
  try {
    list = ReadList(file, tool);
    return true;
  } catch (const FileError& failure) {
    // The text files refuse anything but a regular file with EINVAL: a pipe
    // or a device could not be read a second time, a device perhaps never to
    // an end.
    const std::string reason = failure.Code == EINVAL ? "not a regular file" : std::strerror(failure.Code);
    std::fprintf(stderr, "%s: %s cannot be read: %s (error %d)\n", tool.c_str(), file.c_str(), reason.c_str(),
                 failure.Code);
    return false;
  }
}

}  // namespace kestrel
