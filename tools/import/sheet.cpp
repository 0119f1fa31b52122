// From the rows of a sheet to the entries of a list.
#include "tools/import/sheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "digidb/capacities.h"
#include "digidb/gridlocator.h"
#include "runtime/console.h"
#include "runtime/csv.h"

namespace kestrel {

namespace {

// Turns the text of a CSV sheet into list entries in code page 437. ReadSheet parses the text
// within limits, maps the header to a Layout and then gives each row a RowReader, which converts
// the cells, checks them against each other and collects what is wrong. A fault of the whole sheet
// sets Failure and ends the reading; a fault in a row is noted with its row number and the reading
// goes on, so one run can tell about many rows. Only rows without a problem become entries.
enum class Column {
  Call,
  Locator,
  Latitude,
  Longitude,
  Kind,
  Class,
  Frequency,
  Links,
  Description,
  Extra
};

struct ColumnName {
  const char* Name;  // lower case
  Column Of;
};

// Several names may stand for one column, so a sheet with both "lat" and "latitude" counts as
// naming it twice. Names must be in lower case here, because ColumnOf lowers the header before
// comparing.
constexpr ColumnName ColumnNames[] = {
    {"call", Column::Call},           {"callsign", Column::Call},
    {"locator", Column::Locator},     {"latitude", Column::Latitude},
    {"lat", Column::Latitude},        {"longitude", Column::Longitude},
    {"lon", Column::Longitude},       {"lng", Column::Longitude},
    {"kind", Column::Kind},           {"class", Column::Class},
    {"frequency", Column::Frequency}, {"freq", Column::Frequency},
    {"links", Column::Links},         {"description", Column::Description},
    {"extra", Column::Extra},
};

// Takes off blanks and tabs only. A text of nothing else has to be caught first, since there is no
// first character to cut from.
std::string Trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::optional<Column> ColumnOf(const std::string& header) {
  const std::string name = Lower(Trim(header));
  for (const ColumnName& c : ColumnNames) {
    if (name == c.Name) return c.Of;
  }
  return std::nullopt;
}

// The cell of `column` in `cells`, empty where the row is short or the sheet
// has no such column.
struct Layout {
  // A header that is not known keeps its place as an empty value, so that the later cells stay
  // aligned: "call,note,lat" puts latitude at index 2.
  std::vector<std::optional<Column>> Columns;  // by cell index

  std::string Cell(const std::vector<std::string>& cells, Column column) const {
    for (std::size_t i = 0; i < Columns.size() && i < cells.size(); ++i) {
      if (Columns[i] == column) return cells[i];
    }
    return "";
  }
  bool Has(Column column) const {
    return std::find(Columns.begin(), Columns.end(), column) != Columns.end();
  }
};

// What keeps a UTF-8 cell from becoming code page 437: a byte that starts
// no UTF-8 character (a sheet saved in another character set) or a character
// that code page 437 lacks; empty when the whole cell converts.
std::string CharacterProblem(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length =
        static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : Utf8CharacterLength(utf8, i);
    // No character starts at this byte, so there is nothing to step over and the check ends with
    // the byte's value.
    if (length == 0) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(utf8[i]));
      return std::string(" is not UTF-8 (byte ") + byte + "): save the sheet as CSV in UTF-8";
    }
    const std::string character = utf8.substr(i, length);
    // A character that code page 437 lacks does not survive the way there and back, which shows it
    // without a table of its own.
    if (Cp437ToUtf8(Utf8ToCp437(character)) != character) {
      return " holds \"" + character + "\", which code page 437 has not";
    }
    i += length;
  }
  return "";
}

// A number with a point or a comma before its decimals.
std::optional<double> Number(std::string text) {
  // "48,5" is read as 48.5. "1.234,5" becomes "1.234.5", where strtod stops at the second point,
  // so it is refused below.
  std::replace(text.begin(), text.end(), ',', '.');
  // strtod would also take "inf", "nan", hexadecimal, exponents and leading blanks; this lets none
  // of them through.
  if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// Two letters A-R and two digits: the square of a locator without its
// sub-square.
bool IsSquareLocator(const std::string& upper) {
  return upper.size() == 4 && upper[0] >= 'A' && upper[0] <= 'R' && upper[1] >= 'A' &&
         upper[1] <= 'R' && std::isdigit(static_cast<unsigned char>(upper[2])) &&
         std::isdigit(static_cast<unsigned char>(upper[3]));
}

// Digits, one comma, digits: a frequency a spreadsheet wrote in a language
// that puts a comma before the decimals.
bool HasDecimalComma(const std::string& text) {
  // True for "438,500"; false for ",5", "438," and "1,2,3".
  const std::size_t comma = text.find(',');
  return comma != std::string::npos && comma > 0 && comma + 1 < text.size() &&
         text.find_first_not_of("0123456789,") == std::string::npos &&
         text.find(',', comma + 1) == std::string::npos;
}

// An error's text cut to 200 bytes at a character's start, so that a huge
// cell is not quoted whole.
std::string Shortened(const std::string& utf8) {
  constexpr std::size_t Most = 200;
  if (utf8.size() <= Most) return utf8;
  // Steps back while the byte at the cut is a continuation byte (10xxxxxx). A two-byte character
  // at 199 and 200 moves the cut to 199 and is left out whole.
  std::size_t end = Most;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end) + "...";
}

// The links as the list writes them: the names joined by commas.
std::string JoinedLinks(const std::string& cell) {
  std::string out;
  std::string name;
  // Runs one step past the end with a comma made up there, so the last name is written out like
  // the others. Runs of separators give no empty names: "A; B,,C" becomes "A,B,C".
  for (std::size_t i = 0; i <= cell.size(); ++i) {
    const char c = i < cell.size() ? cell[i] : ',';
    if (c == ',' || c == ';' || c == ' ' || c == '\t') {
      if (!name.empty()) out += (out.empty() ? "" : ",") + name;
      name.clear();
    } else {
      name += c;
    }
  }
  return out;
}

// Reads one row. Its methods note a problem and carry on, so the values they give count only while
// `problems` is empty. It refers to the layout and the cells without owning them and must not
// outlive them.
struct RowReader {
  const Layout& layout;
  const std::vector<std::string>& cells;
  std::vector<std::string> problems;

  // The cell in code page 437; a problem when it holds what code page 437 cannot.
  std::string Text(Column column, const char* name, bool trimmed = true) {
    const std::string raw = TextOfSheetCell(layout.Cell(cells, column));
    const std::string cell = trimmed ? Trim(raw) : raw;
    const std::string problem = CharacterProblem(cell);
    if (!problem.empty()) problems.push_back(name + problem);
    return Utf8ToCp437(cell);
  }

  // Gives no value both for an empty cell and for a bad one, but only the bad one adds a problem;
  // Locator relies on that difference. The limits themselves are allowed.
  std::optional<double> Degrees(Column column, const char* name, double limit) {
    const std::string cell = Trim(layout.Cell(cells, column));
    if (cell.empty()) return std::nullopt;
    const std::optional<double> value = Number(cell);
    if (!value) {
      problems.push_back(std::string(name) + " \"" + cell + "\" is not a number");
    } else if (*value < -limit || *value > limit) {
      problems.push_back(std::string(name) + " " + cell + " is outside -" +
                         std::to_string(static_cast<int>(limit)) + " to " +
                         std::to_string(static_cast<int>(limit)));
    } else {
      return value;
    }
    return std::nullopt;
  }

  // The locator cell, or the locator of the position where it is empty.
  std::string Locator() {
    std::string locator = Text(Column::Locator, "locator");
    const std::string lat_cell = Trim(layout.Cell(cells, Column::Latitude));
    const std::string lon_cell = Trim(layout.Cell(cells, Column::Longitude));
    // Counted after the locator cell was read, so a fault in that cell does not stop the checks of
    // the position.
    const std::size_t before = problems.size();
    const std::optional<double> lat = Degrees(Column::Latitude, "latitude", 90);
    const std::optional<double> lon = Degrees(Column::Longitude, "longitude", 180);
    if (problems.size() != before) return locator;
    if (lat_cell.empty() != lon_cell.empty()) {
      problems.push_back(lat_cell.empty() ? "longitude given without latitude"
                                          : "latitude given without longitude");
      return locator;
    }
    // Past the checks above both numbers are there or neither is, so testing one is enough.
    if (!lat) return locator;
    // Longitude goes first here, unlike the order in which the cells are read.
    const std::string of_position = LocatorOfPosition(*lon, *lat);
    if (locator.empty()) return of_position;
    std::string given = locator.substr(0, 6);
    for (char& c : given) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool square = IsSquareLocator(given);
    // A full locator must match the position's in all six characters, a bare square only in the
    // first four. Latitude 51.43 and longitude 6.95 lie in JO31LK: "JO31" and "jo31lk" agree with
    // them, "JO32" does not.
    if ((IsValidLocator(locator) && given != of_position) ||
        (square && given != of_position.substr(0, 4))) {
      problems.push_back("locator " + locator + " does not hold latitude " + lat_cell +
                         ", longitude " + lon_cell + " (they lie in " + of_position + ")");
    }
    return locator;
  }

  ListEntry Entry() {
    ListEntry e;
    e.Call = Text(Column::Call, "call");
    e.Locator = Locator();
    e.Kind = Text(Column::Kind, "kind");
    e.Frequency = Text(Column::Frequency, "frequency");
    // Told but not corrected: "438,500" makes the row an error that names 438.500 as the form to
    // use.
    if (HasDecimalComma(e.Frequency)) {
      std::string point = e.Frequency;
      std::replace(point.begin(), point.end(), ',', '.');
      problems.push_back("frequency \"" + e.Frequency + "\" has a decimal comma; the list takes " +
                         point);
    }
    e.Extra = Text(Column::Extra, "extra");
    e.Links = JoinedLinks(Text(Column::Links, "links"));
    // Not trimmed, so blanks at the start or end of the description are kept.
    e.Description = Text(Column::Description, "description", false);
    // The entry as a whole is checked only when its cells were good, so a bad cell does not bring
    // follow-on errors. These problems come in code page 437 and are turned into UTF-8 like the
    // rest.
    if (problems.empty()) {
      for (const std::string& problem : EntryProblems(e)) problems.push_back(Cp437ToUtf8(problem));
    }
    return e;
  }
};

// Also true for a row without cells, which ReadSheet relies on when a row has no surplus.
bool IsEmptyRow(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [](const std::string& cell) { return Trim(cell).empty(); });
}

}  // namespace

SheetEntries ReadSheet(const std::string& csv_text) {
  SheetEntries sheet;
  CsvLimits limits;
  limits.MaxRecords = 1 + MaxDigis;  // the header and a list's digipeaters
  limits.MaxCells = 256;
  limits.MaxCellBytes = 4096;  // a list line holds 255 characters
  limits.KeepEmptyRecords = false;
  const CsvTable table = ReadCsv(csv_text, limits);
  if (!table.Error.empty()) {
    // An error with the table filled up to the limit is taken to mean too many rows and gets a
    // message in terms of the list.
    sheet.Failure = table.Records.size() == limits.MaxRecords
                        ? "the sheet holds more than " + std::to_string(MaxDigis) +
                              " rows of digipeaters, more than a list holds"
                        : table.Error;
    return sheet;
  }
  if (table.Records.empty()) {
    sheet.Failure = "the sheet is empty";
    return sheet;
  }
  Layout layout;
  for (const std::string& header : table.Records[0].Cells) {
    const std::optional<Column> column = ColumnOf(header);
    // Only known columns can clash; unknown headers may repeat. The test must come before the
    // column is added, or it would find itself.
    if (column && layout.Has(*column)) {
      sheet.Failure = "the header names column \"" + Trim(header) + "\" twice";
      return sheet;
    }
    if (!column && !Trim(header).empty()) sheet.Ignored.push_back(Shortened(Trim(header)));
    layout.Columns.push_back(column);
  }
  if (!layout.Has(Column::Call)) {
    sheet.Failure = "the header has no column \"call\"";
    return sheet;
  }
  if (!layout.Has(Column::Locator) &&
      !(layout.Has(Column::Latitude) && layout.Has(Column::Longitude))) {
    sheet.Failure =
        "the header has no column \"locator\" and not both \"latitude\" and \"longitude\"";
    return sheet;
  }
  for (std::size_t r = 1; r < table.Records.size(); ++r) {
    const CsvRecord& record = table.Records[r];
    // Rows of blank cells are passed over and are no error.
    if (IsEmptyRow(record.Cells)) continue;
    RowReader reader{layout, record.Cells, {}};
    const std::vector<std::string> surplus(
        record.Cells.begin() + std::min(record.Cells.size(), layout.Columns.size()),
        record.Cells.end());
    // With three header names, a row of five cells passes when the last two are blank; text in
    // either is a problem, as it belongs to no column.
    if (!IsEmptyRow(surplus)) {
      reader.problems.push_back(std::to_string(record.Cells.size()) +
                                " cells, but the header names " +
                                std::to_string(layout.Columns.size()) + " columns");
    }
    const ListEntry entry = reader.Entry();
    for (const std::string& problem : reader.problems) {
      // Every problem is counted but only the first MaxToldErrors are kept, so the count can
      // exceed the number of errors held.
      if (++sheet.ErrorCount <= MaxToldErrors)
        sheet.Errors.push_back({record.Row, Shortened(problem)});
    }
    if (reader.problems.empty()) sheet.Entries.push_back(entry);
  }
  // Reached when all rows below the header are blank or there are none; with errors noted, those
  // already say why there are no entries.
  if (sheet.Entries.empty() && sheet.ErrorCount == 0)
    sheet.Failure = "the sheet holds no digipeaters";
  return sheet;
}

}  // namespace kestrel
