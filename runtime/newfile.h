// A file written in full beside its place and only then moved there, so that
// readers see the old file or the new one, never a part of it.
#pragma once

#include <cstddef>
#include <string>

namespace kestrel {

class NewFile {
 public:
  // Opens a temporary file in the folder of `path`; Error() tells why not.
  explicit NewFile(std::string path);
  // Removes the temporary file unless it was put in place.
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // The system's error number of the opening; 0 when the file is open.
  int Error() const { return error_; }

  // Appends `length` bytes; gives 0 or the error number.
  int Write(const void* data, std::size_t length);

  // Flushes the file to the disk, closes it and moves it to its place.
  // Without `replace` an existing file is left alone (EEXIST), also one that
  // appears while this one was written. A new file gets the permissions the
  // umask gives; a replaced one keeps its own. Gives 0 or the error number.
  int PutInPlace(bool replace);

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
  bool placed_ = false;
};

// `bytes` as the whole of the file `path`, put in place as NewFile does.
int WriteNewFile(const std::string& path, const std::string& bytes, bool replace);

}  // namespace kestrel
