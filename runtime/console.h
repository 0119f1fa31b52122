// Console line output: the text screen the program returns to at its end.
// Texts are code page 437; they are written to standard output as UTF-8.
#pragma once

#include <string>

namespace kestrel {

void ConsoleWriteLine(const std::string& cp437_text);
void ConsoleFlush();
// Writes UTF-8 `text` to standard output; the reason of the first write that
// fails is kept for FinishStandardStreams to name.
void WriteStandardOutput(const std::string& text);

// Called first in every executable: a closed standard input, output or error
// is opened on /dev/null for reading only, so that no file the program opens
// takes its place and every write to it fails, as a write to a closed stream
// should.
void GuardStandardStreams();
// Called last: flushes and closes standard output and standard error. When
// output was lost (a write, the flush or the close failed) it says so on
// standard error where that still can be written, and turns a status of 0
// into 2; any other status stays, since it already reports a failure.
int FinishStandardStreams(int status);

// Code page 437 to UTF-8 and back, for every host and tool that crosses
// between the program's 8-bit text and the outside world. A character with
// no code page 437 form is dropped, and so is each byte that starts no
// well-formed UTF-8 character, alone: the bytes behind it are read as usual.
std::string Cp437ToUtf8(const std::string& cp437_text);
std::string Utf8ToCp437(const std::string& utf8_text);

// Control bytes (below 20h, and 7Fh) as escapes ("\x1b"), so that no byte of
// a list, a sheet, a capture or an argument steers the terminal a message is
// read in.
std::string ControlsEscaped(const std::string& text);

// The length of the well-formed UTF-8 character at `i`, or 0 when the byte
// there starts none (a stray continuation byte, a bad lead byte, a lead byte
// whose continuation bytes are missing, an overlong form, a surrogate, a value
// past U+10FFFF).
std::size_t Utf8CharacterLength(const std::string& text, std::size_t i);

}  // namespace kestrel
