// kestrel-heard as a procedure: the arguments in, the captures read and held
// against the list, the texts for standard output and standard error and the
// exit status out, so that tests run it without a process of its own.
#pragma once

#include <string>
#include <vector>

#include "tools/common/toolrun.h"

namespace kestrel {

// Exit statuses: every capture read whole; some frame, entry or file was
// damaged (counted and named, the rest read); BadRequest when a capture, the
// list or the heard file could not be read or a file not written.
inline constexpr int HeardAllRead = 0;
inline constexpr int HeardWithDamage = 1;

// `args` without the program name.
ToolRun RunHeardTool(const std::vector<std::string>& args);

}  // namespace kestrel
