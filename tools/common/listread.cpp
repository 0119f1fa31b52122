// Reading the list for the maintainers' tools.
#include "tools/common/listread.h"

#include <unistd.h>

#include <cstdio>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

namespace kestrel {

int RunListReaders(const std::string& file, const std::function<void()>& readers) {
  DigiFileName = file;
  SetEndThrows(true);
  std::fflush(stdout);
  const int saved_stdout = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  int status = 0;
  try {
    readers();
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  std::fflush(stdout);
  dup2(saved_stdout, STDOUT_FILENO);
  close(saved_stdout);
  SetEndThrows(false);
  return status;
}

std::vector<std::string> ReadEntryLines(const std::string& place, int& lines_left_out) {
  std::vector<std::string> lines(1);
  TextFile file;
  file.Open(DigiFileName, place);
  for (int n = 1; n <= DigiCount; ++n) lines.push_back(ReadDigiLine(file));
  // The loader's rule: after a line end, anything but the end of the file is
  // one more line.
  lines_left_out = 0;
  if (DigiCount == MaxDigis) {
    while (!file.Eof()) {
      file.SkipLine();
      ++lines_left_out;
    }
  }
  file.Close();
  return lines;
}

}  // namespace kestrel
