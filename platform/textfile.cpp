// Sequential text files over POSIX descriptors: a 4 KiB buffer, the line-end
// and end-of-file rules of the list file, and FileError for every failure of
// the operating system.
#include "platform/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kestrel {

namespace {

constexpr int CarriageReturn = 13;
constexpr int LineFeed = 10;
constexpr int CtrlZ = 26;

// Bytes that end a run of plain ones: the line end and the end of the file.
bool EndsRun(char byte) { return byte == CarriageReturn || byte == CtrlZ; }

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
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(errno, place_ + " (opening " + name_ + ")");
  fd_ = fd;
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
std::string TextFile::ReadField(int width) {
  std::string field;
  while (static_cast<int>(field.size()) < width && Peek() >= 0) {
    const int want = std::min(width - static_cast<int>(field.size()), length_ - pos_);
    const char* start = buffer_ + pos_;
    int n = 0;
    while (n < want && !EndsRun(start[n])) ++n;
    field.append(start, static_cast<std::size_t>(n));
    pos_ += n;
    if (n < want) break;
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
    if (byte == CarriageReturn) {
      Advance();
      break;
    }
    const void* end = std::memchr(buffer_ + pos_, CarriageReturn, static_cast<std::size_t>(length_ - pos_));
    const void* stop = std::memchr(buffer_ + pos_, CtrlZ,
                                   static_cast<std::size_t>((end ? static_cast<const char*>(end) : buffer_ + length_) -
                                                            (buffer_ + pos_)));
    if (stop != nullptr) {
      pos_ = static_cast<int>(static_cast<const char*>(stop) - buffer_);
    } else {
      pos_ = end != nullptr ? static_cast<int>(static_cast<const char*>(end) - buffer_) : length_;
    }
  }
  if (Peek() == LineFeed) Advance();
}

bool TextFile::Eof() {
  return Peek() < 0;
}

}  // namespace kestrel
