// New files written beside their place under a temporary name and moved
// there whole.
#include "runtime/newfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kestrel {

namespace {

constexpr char TemporaryMark[] = ".kestrel-tmp-";

// The one temporary file the signal handlers remove; a second NewFile open
// at the same time is not guarded.
char PendingName[PATH_MAX + 1];
volatile sig_atomic_t Pending = 0;
constexpr std::array<int, 3> Fatal = {SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, Fatal.size()> FatalBefore;
struct sigaction FileSizeBefore;

extern "C" void RemovePendingAndEnd(int signal) {
  if (Pending != 0) ::unlink(PendingName);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // blocked while here: delivered with the default action on return
}

bool Guard(const std::string& temporary) {
  if (Pending != 0 || temporary.size() > PATH_MAX) return false;
  std::memcpy(PendingName, temporary.c_str(), temporary.size() + 1);
  Pending = 1;
  struct sigaction remove {};
  remove.sa_handler = RemovePendingAndEnd;
  sigemptyset(&remove.sa_mask);
  for (int s : Fatal) sigaddset(&remove.sa_mask, s);
  for (std::size_t i = 0; i < Fatal.size(); ++i) ::sigaction(Fatal[i], &remove, &FatalBefore[i]);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &FileSizeBefore);
  return true;
}

void Unguard() {
  for (std::size_t i = 0; i < Fatal.size(); ++i) ::sigaction(Fatal[i], &FatalBefore[i], nullptr);
  ::sigaction(SIGXFSZ, &FileSizeBefore, nullptr);
  Pending = 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The start of the temporary names for `path`, the name cut so that a PID
// still fits within a file name's 255 bytes.
std::string TemporaryPrefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return "." + name.substr(0, 200) + TemporaryMark;
}

// Removes the temporary files for the same place left by processes that no
// longer run (killed outright), and one of this PID from an earlier process.
void RemoveLeftovers(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
    if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH))
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

// The permissions of a new file under the current umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// 0 when `about` may be replaced by this process, else why not.
int Replaceable(const struct stat& about) {
  if (!S_ISREG(about.st_mode)) return NotARegularFile;
  if (about.st_uid != ::geteuid() && ::geteuid() != 0) return OwnerNotKept;
  return 0;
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

// The file `path` leads to, through a symbolic link; 0 or why it cannot be
// a place for a new file.
int Resolve(const std::string& path, std::string& place) {
  place = path;
  struct stat about {};
  if (::lstat(path.c_str(), &about) != 0) return 0;
  if (S_ISLNK(about.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return errno == ENOENT ? LinkToNothing : errno;
    place = real;
    std::free(real);
    if (::stat(place.c_str(), &about) != 0) return errno;
  }
  return Replaceable(about);
}

}  // namespace

int NewFilePlaceError(const std::string& path) {
  std::string place;
  return Resolve(path, place);
}

NewFile::NewFile(std::string path) {
  error_ = Resolve(path, place_);
  if (error_ != 0) return;
  const std::string folder = FolderOf(place_);
  const std::string prefix = TemporaryPrefix(place_);
  RemoveLeftovers(folder, prefix);
  temporary_ = (folder == "/" ? "" : folder) + "/" + prefix + std::to_string(::getpid());
  const bool guarded = Guard(temporary_);
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    error_ = errno;
    if (guarded) Unguard();
  }
}

NewFile::~NewFile() {
  if (fd_ >= 0) ::close(fd_);
  if (error_ == 0 && !placed_) {
    ::unlink(temporary_.c_str());
    if (Pending != 0 && temporary_ == PendingName) Unguard();
  }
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
  const bool exists = ::lstat(place_.c_str(), &existing) == 0;
  if (exists && !replace) return EEXIST;
  int code = exists ? Replaceable(existing) : 0;
  // The owner first: a change of owner clears the set-ID bits of the mode.
  struct stat own {};
  if (code == 0 && exists && ::fstat(fd_, &own) == 0 &&
      (own.st_uid != existing.st_uid || own.st_gid != existing.st_gid) &&
      ::fchown(fd_, existing.st_uid, existing.st_gid) != 0)
    code = OwnerNotKept;
  // The temporary file is private; the file takes the place's permissions.
  if (code == 0 && ::fchmod(fd_, exists ? existing.st_mode & 07777 : NewFileMode()) != 0)
    code = errno;
  if (code == 0 && ::fsync(fd_) != 0) code = errno;
  if (::close(fd_) != 0 && code == 0) code = errno;
  fd_ = -1;
  if (code == 0) code = Move(temporary_, place_, replace);
  placed_ = code == 0;
  if (placed_ && Pending != 0 && temporary_ == PendingName) Unguard();
  return code;
}

int WriteNewFile(const std::string& path, const std::string& bytes, bool replace) {
  NewFile file(path);
  const int code = file.Write(bytes.data(), bytes.size());
  return code != 0 ? code : file.PutInPlace(replace);
}

std::string NewFileReason(int code) {
  switch (code) {
    case NotARegularFile:
      return "it is a device, FIFO, socket or folder; only a regular file is replaced";
    case LinkToNothing:
      return "it is a symbolic link that leads to no file";
    case OwnerNotKept:
      return "it belongs to another user, whose owner and group would not be kept";
    default:
      return std::strerror(code);
  }
}

}  // namespace kestrel
