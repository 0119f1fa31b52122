// The script's file steps: removing and overwriting a regular file of the
// current folder, and reading the script itself. None of them follows a
// symbolic link, opens a FIFO or a device, or writes a file that has a second
// name elsewhere.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/host_headless.h"

namespace kestrel {

namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, so that a failure of the close can be seen.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool Refuse(std::string& reason, const std::string& text) {
  reason = text;
  return false;
}

bool RefuseWithSystemError(std::string& reason) { return Refuse(reason, std::strerror(errno)); }

int OpenRetrying(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(name, flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Reads up to `limit` + 1 bytes, so that the caller can tell a file longer
// than `limit` from one of exactly that length.
bool ReadAll(int fd, std::size_t limit, std::string& bytes, std::string& reason) {
  bytes.clear();
  char buffer[65536];
  while (bytes.size() <= limit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return RefuseWithSystemError(reason);
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (bytes.size() > limit) bytes.resize(limit + 1);
  return true;
}

bool WriteAll(int fd, const std::string& bytes, std::string& reason) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return RefuseWithSystemError(reason);
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Opens `name` for reading if it is a regular file, without following a link
// and without waiting for a FIFO's writer.
int OpenRegularForReading(const std::string& name, struct stat& status, std::string& reason) {
  const int fd = OpenRetrying(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    RefuseWithSystemError(reason);
    return -1;
  }
  if (::fstat(fd, &status) != 0) {
    RefuseWithSystemError(reason);
  } else if (!S_ISREG(status.st_mode)) {
    Refuse(reason, S_ISDIR(status.st_mode) ? "a folder" : "not a regular file");
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

bool RemovePlainFile(const std::string& name, std::string& reason) {
  struct stat status;
  if (::lstat(name.c_str(), &status) != 0) return RefuseWithSystemError(reason);
  if (!S_ISREG(status.st_mode)) {
    return Refuse(reason, S_ISDIR(status.st_mode) ? "a folder" : "not a regular file");
  }
  if (::unlink(name.c_str()) != 0) return RefuseWithSystemError(reason);
  return true;
}

bool CopyPlainFile(const std::string& from, const std::string& to, std::string& reason) {
  struct stat source;
  std::string bytes;
  {
    Descriptor in(OpenRegularForReading(from, source, reason));
    if (in.Get() < 0) return false;
    constexpr std::size_t Unbounded = static_cast<std::size_t>(-2);
    if (!ReadAll(in.Get(), Unbounded, bytes, reason)) return false;
  }
  Descriptor out(OpenRetrying(to.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0644));
  if (out.Get() < 0) return RefuseWithSystemError(reason);
  struct stat target;
  if (::fstat(out.Get(), &target) != 0) return RefuseWithSystemError(reason);
  if (!S_ISREG(target.st_mode)) return Refuse(reason, "not a regular file");
  if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    return Refuse(reason, "the same file as " + from);
  }
  if (target.st_nlink != 1) return Refuse(reason, "a file with another name (a hard link)");
  if (::ftruncate(out.Get(), 0) != 0) return RefuseWithSystemError(reason);
  if (!WriteAll(out.Get(), bytes, reason)) return false;
  if (!out.Close()) return RefuseWithSystemError(reason);
  return true;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& reason) {
  struct stat status;
  const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return RefuseWithSystemError(reason);
  Descriptor in(fd);
  if (::fstat(fd, &status) != 0) return RefuseWithSystemError(reason);
  if (!S_ISREG(status.st_mode)) {
    return Refuse(reason, S_ISDIR(status.st_mode) ? "a folder" : "not a regular file");
  }
  if (!ReadAll(fd, MaxScriptBytes, text, reason)) return false;
  if (text.size() > MaxScriptBytes) {
    return Refuse(reason, "longer than " + std::to_string(MaxScriptBytes) + " bytes");
  }
  return true;
}

}  // namespace kestrel
