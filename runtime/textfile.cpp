// Sequential text files over POSIX descriptors: a 4 KiB buffer, the line-end
// and end-of-file rules of the list file, and FileError for every failure of
// the operating system.
#include "runtime/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/console.h"

namespace kestrel {

namespace {

constexpr int CarriageReturn = 13;
constexpr int LineFeed = 10;
constexpr int CtrlZ = 26;

// How many of the `n` bytes from `at` come before the first carriage return
// or Ctrl-Z (all `n` when there is neither).
int PlainRun(const char* at, int n) {
  if (n <= 16) {
    int k = 0;
    while (k < n && at[k] != CarriageReturn && at[k] != CtrlZ) ++k;
    return k;
  }
  const auto size = static_cast<std::size_t>(n);
  const void* cr = std::memchr(at, CarriageReturn, size);
  const std::size_t before_cr = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - at) : size;
  const void* ctrl_z = std::memchr(at, CtrlZ, before_cr);
  return static_cast<int>(ctrl_z != nullptr ? static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - at)
                                            : before_cr);
}

}  // namespace

FileError::FileError(int code, const std::string& place)
    : std::runtime_error(place + ": " + std::strerror(code)), Code(code), Place(place) {}

std::string FileErrorReason(int code) {
  return code == EINVAL ? "not a regular file" : std::strerror(code);
}

TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TextFile::Open(const std::string& name, const std::string& place) {
  if (fd_ >= 0) Close();
  name_ = name;
  place_ = place;
  length_ = 0;
  pos_ = 0;
  at_end_ = false;
  // The place is code page 437 text like every console line; a file name
  // from the command line or the environment is UTF-8.
  const std::string opening = place_ + " (opening " + Utf8ToCp437(name_) + ")";
  // Non-blocking, so that a FIFO without a writer cannot hold the open; only a
  // regular file (links followed) has an end to read to, so nothing else is
  // read at all: a folder is refused with EISDIR, a FIFO, a device or a
  // socket with EINVAL.
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(errno, opening);
  fd_ = fd;
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    const int code = errno;
    Close();
    throw FileError(code, opening);
  }
  if (!S_ISREG(status.st_mode)) {
    Close();
    throw FileError(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, opening);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int code = errno;
    Close();
    throw FileError(code, opening);
  }
}

void TextFile::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw FileError(errno, place_ + " (closing " + name_ + ")");
}

void TextFile::Fill() {
  ssize_t got;
  do {
    got = ::read(fd_, buffer_, sizeof buffer_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw FileError(errno, place_ + " (reading " + name_ + ")");
  pos_ = 0;
  length_ = static_cast<int>(got);
  if (got == 0) at_end_ = true;
}

// A Ctrl-Z reads as the end of the file and is never consumed, so everything
// behind it stays unseen.
int TextFile::Peek() {
  if (pos_ >= length_) {
    if (at_end_) return -1;
    Fill();
    if (at_end_) return -1;
  }
  const int byte = static_cast<unsigned char>(buffer_[pos_]);
  return byte == CtrlZ ? -1 : byte;
}

void TextFile::Advance() {
  ++pos_;
}

// The plain bytes of the buffer are taken a stretch at a time, up to the
// first carriage return or Ctrl-Z, which stays unread as Peek would see it.
template <typename Take>
void TextFile::TakeField(int width, Take take) {
  int taken = 0;
  while (taken < width) {
    if (pos_ >= length_ && Peek() < 0) return;
    const int want = std::min(width - taken, length_ - pos_);
    const int n = PlainRun(buffer_ + pos_, want);
    take(buffer_ + pos_, n);
    pos_ += n;
    taken += n;
    if (n < want) return;
  }
}

std::string TextFile::ReadField(int width) {
  std::string field;
  TakeField(width, [&field](const char* at, int n) { field.append(at, static_cast<std::size_t>(n)); });
  return field;
}

void TextFile::SkipField(int width) {
  TakeField(width, [](const char*, int) {});
}

std::string TextFile::ReadLine(int max_length) {
  std::string line = ReadField(max_length);
  SkipLine();
  return line;
}

void TextFile::SkipLine() {
  for (;;) {
    const int byte = Peek();
    if (byte < 0) return;
    if (byte == CarriageReturn) {
      Advance();
      break;
    }
    pos_ += PlainRun(buffer_ + pos_, length_ - pos_);
  }
  if (Peek() == LineFeed) Advance();
}

bool TextFile::Eof() {
  return Peek() < 0;
}

}  // namespace kestrel
