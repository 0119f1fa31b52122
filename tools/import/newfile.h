// Writing a whole file so that readers see the old one or the new one, never
// a part of it.
#pragma once

#include <string>

namespace kestrel {

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to
// the disk and moves it to `path`. Without `replace` an existing `path` is
// left alone, also one that appears while the file is written. A new file
// gets the permissions the umask gives; a replaced one keeps its own. Gives
// the system's error number (EEXIST for a file that is left alone), 0 when
// the file is in place.
int WriteNewFile(const std::string& path, const std::string& bytes, bool replace);

}  // namespace kestrel
