// A file written in full beside its place and then moved there.
#include "tools/import/newfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace kestrel {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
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

int WriteNewFile(const std::string& path, const std::string& bytes, bool replace) {
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !replace) return EEXIST;
  std::string name = FolderOf(path) + "/.kestrel-import-XXXXXX";
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno;
  const std::string temp_path = temp.data();
  int code = ::fchmod(fd, exists ? existing.st_mode & 07777 : NewFileMode()) == 0 ? 0 : errno;
  if (code == 0) code = WriteAll(fd, bytes);
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code == 0) code = Move(temp_path, path, replace);
  if (code != 0) ::unlink(temp_path.c_str());
  return code;
}

}  // namespace kestrel
