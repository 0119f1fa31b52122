// A file written in full beside its place and only then moved there, so that
// readers see the old file or the new one, never a part of it.
#pragma once

#include <cstddef>
#include <string>

namespace kestrel {

// Error numbers of NewFile beside the system's: negative, so they never
// meet an errno value. NewFileReason() words them all.
inline constexpr int NotARegularFile = -1;  // a device, FIFO, socket or folder
inline constexpr int LinkToNothing = -2;    // a symbolic link that leads nowhere
inline constexpr int OwnerNotKept = -3;     // another user's file, not root

// The temporary file is `.NAME.kestrel-tmp-PID` in the folder of the place.
// While it is open, SIGTERM, SIGINT and SIGHUP remove it before the process
// ends as the signal asks, and SIGXFSZ is ignored so an over-long write fails
// with EFBIG instead. One killed outright is removed by the next NewFile for
// the same place once its process no longer runs.
class NewFile {
 public:
  // Opens a temporary file in the folder of `path`; Error() tells why not.
  // A symbolic link is followed: the file it leads to is the place. Anything
  // there but a regular file, or a file of another user when not root, is
  // refused before the temporary file is made.
  explicit NewFile(std::string path);
  // Removes the temporary file unless it was put in place.
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // The error number of the opening; 0 when the file is open.
  int Error() const { return error_; }

  // Appends `length` bytes; gives 0 or the error number.
  int Write(const void* data, std::size_t length);

  // Flushes the file to the disk, closes it and moves it to its place.
  // Without `replace` an existing file is left alone (EEXIST), also one that
  // appears while this one was written. A new file gets the permissions the
  // umask gives; a replaced one keeps its own mode, owner and group. Gives 0
  // or the error number.
  int PutInPlace(bool replace);

 private:
  std::string place_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
  bool placed_ = false;
};

// `bytes` as the whole of the file `path`, put in place as NewFile does.
int WriteNewFile(const std::string& path, const std::string& bytes, bool replace);

// 0 when NewFile(path) would open, else its error number, with nothing made.
int NewFilePlaceError(const std::string& path);

// The words for an error number of NewFile, for "PATH cannot be written: …".
std::string NewFileReason(int code);

}  // namespace kestrel
