// F9 with --extras: the current view printed as a PDF chart.
#pragma once

#include <ctime>
#include <string>

namespace kestrel {

// "kestrel-YYYYMMDD-HHMMSS.pdf" for the local time `when`.
std::string ChartFileName(std::time_t when);

// Writes a chart of the current view, with the digipeaters out of service and
// the last route of Autorouting, into the current folder under ChartFileName
// of now (with "-2", "-3", … before ".pdf" when a file of that name is there
// already, so no earlier chart is overwritten), and names the file on the
// status line; a chart that cannot be written is reported there instead.
// The map stays as it was.
void PrintChart();

}  // namespace kestrel
