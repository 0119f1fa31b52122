// Sequential text files read by name from the current directory. A carriage
// return ends a line and one line feed directly behind it belongs to that line
// end; a line feed anywhere else is an ordinary character. The file ends at its
// physical end or at a Ctrl-Z. Bytes are taken as they stand. Every failure of
// the operating system throws FileError.
#pragma once

#include <stdexcept>
#include <string>

namespace kestrel {

// A failure of the operating system on a text file: the system's error number
// and the place that names it ("LoadDigis (opening digimap.dat)"), as the
// run-time error report shows them.
class FileError : public std::runtime_error {
 public:
  FileError(int code, const std::string& place);
  int Code;
  std::string Place;
};

// The reason of a FileError's `code` as a person reads it: the system's text,
// and "not a regular file" for EINVAL, which Open gives for anything but a
// regular file or a folder.
std::string FileErrorReason(int code);

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Opens `name` for reading. `place` names the reader in a run-time error
  // report ("LoadDigis", "BuildLinks" ...). Only a regular file is opened
  // (links followed); a folder fails with EISDIR, anything else (a FIFO, a
  // device, a socket) with EINVAL, before any byte is read.
  void Open(const std::string& name, const std::string& place);
  void Close();

  // Takes characters until it has `width` of them or meets the end of the line
  // or of the file; the line end is not consumed.
  std::string ReadField(int width);
  // Passes over what ReadField(width) would take.
  void SkipField(int width);
  // The line up to `max_length` characters, then the rest of the line is
  // skipped.
  std::string ReadLine(int max_length = 255);
  // Consumes up to and including the next carriage return and one line feed
  // directly behind it; nothing at the end of the file.
  void SkipLine();
  // True at the physical end or in front of a Ctrl-Z.
  bool Eof();

 private:
  int Peek();  // next byte, or -1 at the end of the file
  // Hands the bytes ReadField(width) takes to take(at, count), stretch by
  // stretch, and passes over them.
  template <typename Take>
  void TakeField(int width, Take take);
  void Advance();
  void Fill();

  int fd_ = -1;
  std::string name_;
  std::string place_;
  char buffer_[4096];
  int length_ = 0;
  int pos_ = 0;
  bool at_end_ = false;
};

}  // namespace kestrel
