// Sequential text files over POSIX descriptors: a 4 KiB buffer, the line-end
// and end-of-file rules of the list file, and FileError for every failure of
// the operating system.
#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrel {

namespace {

constexpr int CarriageReturn = 13;
constexpr int LineFeed = 10;
constexpr int CtrlZ = 26;

}  // namespace

FileError::FileError(int code, const std::string& place)
    : std::runtime_error(place + ": " + std::strerror(code)), Code(code), Place(place) {}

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
  const std::string opening = place_ + " (opening " + name_ + ")";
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

std::string TextFile::ReadField(int width) {
  std::string field;
  while (static_cast<int>(field.size()) < width) {
    const int byte = Peek();
    if (byte < 0 || byte == CarriageReturn) break;
    field.push_back(static_cast<char>(byte));
    Advance();
  }
  return field;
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
    Advance();
    if (byte == CarriageReturn) break;
  }
  if (Peek() == LineFeed) Advance();
}

bool TextFile::Eof() {
  return Peek() < 0;
}

}  // namespace kestrel
