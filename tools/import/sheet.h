// A sheet of digipeaters (CSV, as kestrel-export --csv writes it or a
// spreadsheet saves it) turned into entries of the list.
#pragma once

#include <string>
#include <vector>

#include "digidb/listline.h"

namespace kestrel {

struct RowError {
  int Row;           // as the spreadsheet counts rows: the header is row 1
  std::string Text;  // UTF-8
};

// The first errors of a sheet that are told one by one; the rest are counted.
inline constexpr std::size_t MaxToldErrors = 50;

struct SheetEntries {
  std::vector<ListEntry> Entries;  // one per row that is not empty, in order
  std::vector<RowError>
      Errors;  // the first MaxToldErrors of the rows that cannot be written as list lines
  std::size_t ErrorCount = 0;        // all of them
  std::vector<std::string> Ignored;  // header names the import does not read
  std::string Failure;               // why the sheet cannot be read at all; empty when it can
};

// Reads the sheet's columns by their header names in any case: call, locator,
// latitude and longitude, kind, frequency, links, description, extra (a few
// other spellings too, such as lat, lon, freq); class is the export's reading
// of kind and is passed over. The position is the locator or, where that cell
// is empty, the locator of latitude and longitude; both given must agree.
// Links may be separated by commas, semicolons or blanks. Texts are converted
// from UTF-8 to code page 437; a character without a code page 437 form is an
// error of its row, as is every field the list's columns cannot hold, a
// latitude and longitude outside the locator given (four or six characters),
// and a frequency with a decimal comma. An error's text quotes at most 200
// bytes. The sheet is read within the list's bounds: 1000 rows of
// digipeaters, 256 cells a row and 4096 bytes a cell; more is a Failure.
SheetEntries ReadSheet(const std::string& csv_text);

}  // namespace kestrel
