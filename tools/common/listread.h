// Reading the list for the maintainers' tools: the program's own loader, link
// builder and whole-line reader, so that a tool sees exactly what the map sees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "digidb/network.h"
#include "tools/common/toolrun.h"

namespace kestrel {

// One list as a tool reads it. About 150 KB: ReadList gives it on the heap,
// and it is passed on by reference.
struct ListRead {
  Network Net;
  std::vector<std::string> Lines;  // the entries' whole lines, 1-based like Net.Digis
  int LinesLeftOut = 0;            // lines behind a full table, which the map never reads
};

// Fills a ListRead from `file` with LoadDigis and BuildLinks and reads the
// whole lines of all its entries as the link builder reads them. `tool` names
// the reader in a failure. Throws FileError when the file cannot be read.
std::unique_ptr<ListRead> ReadList(const std::string& file, const std::string& tool);

// Runs ReadList; on a failure appends "TOOL: FILE cannot be read: REASON
// (error N)" and a line end to run.Err, sets run.Status to BadRequest and
// returns null. The text files refuse anything but a regular file with
// EINVAL, which reads "not a regular file": a pipe, a FIFO or a device is
// refused this way, since ReadList reads the file three times and only a
// regular file gives one answer.
std::unique_ptr<ListRead> ReadListOrFail(const std::string& file, const std::string& tool,
                                         ToolRun& run);

}  // namespace kestrel
