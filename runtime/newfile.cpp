// New files written beside their place under a temporary name and moved
// there whole.
#include "runtime/newfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace kestrel {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "" : path.substr(0, slash);
}

// The permissions of a new file under the current umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Moves `from` to `to`; without `replace` only where `to` does not exist.
int Move(const std::string& from, const std::string& to, bool replace) {
  if (replace) return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a hard link cannot
  // replace either.
  const int code = ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  if (code == 0) ::unlink(from.c_str());
  return code;
}

}  // namespace

NewFile::NewFile(std::string path) : path_(std::move(path)) {
  temporary_ = FolderOf(path_) + "/.kestrel-XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) error_ = errno;
}

NewFile::~NewFile() {
  if (fd_ >= 0) ::close(fd_);
  if (error_ == 0 && !placed_) ::unlink(temporary_.c_str());
}

int NewFile::Write(const void* data, std::size_t length) {
  if (error_ != 0) return error_;
  const char* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = ::write(fd_, bytes, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return 0;
}

int NewFile::PutInPlace(bool replace) {
  if (error_ != 0) return error_;
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists && !replace) return EEXIST;
  // mkstemp makes the file private; the file takes the place's permissions.
  int code = ::fchmod(fd_, exists ? existing.st_mode & 07777 : NewFileMode()) == 0 ? 0 : errno;
  if (code == 0 && ::fsync(fd_) != 0) code = errno;
  if (::close(fd_) != 0 && code == 0) code = errno;
  fd_ = -1;
  if (code == 0) code = Move(temporary_, path_, replace);
  placed_ = code == 0;
  return code;
}

int WriteNewFile(const std::string& path, const std::string& bytes, bool replace) {
  NewFile file(path);
  const int code = file.Write(bytes.data(), bytes.size());
  return code != 0 ? code : file.PutInPlace(replace);
}

}  // namespace kestrel
