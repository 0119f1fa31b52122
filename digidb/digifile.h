// The reading patterns that every reader of the list file shares. A pass opens
// the file, reads exactly DigiCount lines (the n-th read is entry n) and closes
// it; reads past the end of a shortened file give empty text.
#pragma once

#include <string>

#include "runtime/textfile.h"

namespace kestrel {

// The list a reader opens when it is given none, relative to the current
// directory.
inline constexpr const char* DefaultDigiFileName = "digimap.dat";

// The program's list file, relative to the current directory. Written only by
// the shell's list choice, before the first read; read by the no-argument
// LoadDigis and BuildLinks and by the queries that read the list again. The
// list maintainers' tools pass their file to the readers instead.
extern std::string DigiFileName;

// The four fixed fields as the loader reads them: call (7), separator,
// locator (7), separator, kind (2), separator, frequency (8). The rest of the
// line is not consumed.
struct DigiFields {
  std::string Call, Locator, Kind, Frequency;
};
DigiFields ReadDigiFields(TextFile& file);

// The fixed fields, then the separator of column 28 and the three-character
// field of columns 29-31; then the rest of the line is skipped.
struct DigiFieldsWithExtra {
  DigiFields Fields;
  std::string Extra;
};
DigiFieldsWithExtra ReadDigiFieldsWithExtra(TextFile& file);

// The frequency field alone, as ReadDigiFields reads it, without building the
// fields in front of it; then the rest of the line is skipped.
std::string ReadDigiFrequencyAlone(TextFile& file);

// The whole line, up to 255 characters; the rest of a longer line is skipped.
std::string ReadDigiLine(TextFile& file);

// The line's call part: its first 7 characters.
std::string LineCallPart(const std::string& line);
// The text right after the line's first ")," (at most 60 characters); a line
// without ")," gives the text from its second character on.
std::string LineDescription(const std::string& line);

// A blank-padded field without its trailing blanks, for showing it in a message.
std::string TrimTrailingBlanks(const std::string& field);
// A field without its leading and trailing blanks.
std::string Trimmed(const std::string& field);

}  // namespace kestrel
