// Comma-separated values (RFC 4180) as the tools and the heard file write and read them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrel {

// One record with the cells as UTF-8 text, as the file holds them.
struct CsvRecord {
  int Row;  // 1-based, counting records as a spreadsheet counts rows
  std::vector<std::string> Cells;
};

struct CsvTable {
  std::vector<CsvRecord> Records;  // the header first
  std::string Error;               // why the text could not be read; empty when it was
};

// A cell for a record: quoted when it holds a comma, a quote, a line break or
// blanks at either end (which spreadsheets would drop), quotes doubled.
std::string CsvCell(const std::string& text);
// A text cell as a spreadsheet must show it: one that starts with "=", "+",
// "-", "@", tab or CR (which a spreadsheet would run as a formula) gets a
// leading apostrophe, and so does one that starts with an apostrophe followed
// by one of those or by another apostrophe; a plain decimal number such as
// "-3.5" stays as it is. TextOfSheetCell undoes it exactly.
std::string SheetTextCell(const std::string& text);
// A text cell read from a sheet: one leading apostrophe dropped where it
// stands before "=", "+", "-", "@", tab, CR or another apostrophe.
std::string TextOfSheetCell(const std::string& cell);
// The cells joined by commas, with the CR LF line end of RFC 4180.
std::string CsvLine(const std::vector<std::string>& cells);

// Bounds a reader of CSV sets on what it keeps, so that its memory stays a
// small multiple of the text whatever the text holds.
struct CsvLimits {
  std::size_t MaxRecords = static_cast<std::size_t>(-1);    // records kept, the header one of them
  std::size_t MaxCells = static_cast<std::size_t>(-1);      // cells of one record
  std::size_t MaxCellBytes = static_cast<std::size_t>(-1);  // bytes of one cell
  bool KeepEmptyRecords = true;  // false: a record whose cells are all empty is not kept
};

// Reads CSV text: a UTF-8 byte order mark is dropped, records end at CR LF,
// LF CR, LF or CR outside quotes, and the separator is the one of ",", ";" and tab
// that the first line holds most often outside quotes (a comma when it holds
// none), so that what spreadsheets save in any language reads. A quote
// inside an unquoted cell is taken as it stands; a quoted cell that never
// closes is an error.
// A record past `limits` is an error that names its row.
CsvTable ReadCsv(const std::string& text, const CsvLimits& limits = {});

}  // namespace kestrel
