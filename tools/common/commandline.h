// The parts of a tool's command line that every tool answers alike.
#pragma once

#include <string>

namespace kestrel {

// For "--help" or "-h" writes the usage and the help text, for "--version"
// the tool's name and version, to standard output, and gives true: the tool
// then ends with status 0. False for any other argument.
bool AnswersInformation(const std::string& arg, const char* tool, const char* usage, const char* help,
                        const char* version);

// Writes "TOOL: MESSAGE" and the usage to standard error and gives 2, the
// status of a wrong command line.
int RefuseCommandLine(const char* tool, const std::string& message, const char* usage);

}  // namespace kestrel
