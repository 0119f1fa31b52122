// The findings of the list checker and the checks that produce them. Every
// check reads the network the program's readers filled and the entries'
// whole lines; none reads the file a second way.
#pragma once

#include <string>
#include <vector>

#include "digidb/gridlocator.h"
#include "tools/common/listread.h"

namespace kestrel {

struct Finding {
  int Line;
  bool Error;        // an error breaks the map; a warning is worth a look
  std::string Text;  // code page 437, like the file
};

// The network, the entries' whole lines and the lines behind a full table.
using CheckInput = ListRead;

using Findings = std::vector<Finding>;

// An entry whose line holds nothing but blanks. It is reported once, and the
// other checks pass over it.
bool IsEmptyEntry(const CheckInput& in, int n);

// A call as it reads in a message: without its trailing blanks.
std::string MessageCall(const Network& net, int n);
// "1 link", "2 links".
std::string Counted(int count, const std::string& noun);

// Column layout, locators, kinds, frequencies and calls.
void CheckEntries(const CheckInput& in, Findings& out);
// Link lists, their names, one-sided and long links, the link capacity.
void CheckLinks(const CheckInput& in, Findings& out);
// Positions outside every view, and the groups no route can join.
void CheckNetwork(const CheckInput& in, Findings& out);

// All the checks above, and the lines behind a full table.
Findings RunAllChecks(const CheckInput& in);

// Appends the findings, sorted by line, and the summary line (with the counts
// of `net`) to `report`, UTF-8. True when one of them is an error.
bool ReportFindings(const std::string& file, const Network& net, Findings& findings,
                    std::string& report);

}  // namespace kestrel
