// Writing and reading comma-separated values.
#include "runtime/csv.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kestrel {

// Converts between cells and comma-separated text. CsvLine writes a record through CsvCell, which
// quotes where needed; ReadCsv picks the separator from the first record, then scans the text
// once, filling a cell, a record and the table in turn. On an error it stops with table.Error set,
// and the records kept so far stay in the table. SheetTextCell and TextOfSheetCell add and remove
// a leading apostrophe; CsvLine and ReadCsv do neither, so that step is the caller's.
std::string CsvCell(const std::string& text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return text;
  std::string out = "\"";
  for (char c : text) {
    // A quote inside is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

namespace {

bool StartsFormula(char c) {
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// An optional sign, digits and at most one point: "-12.5" passes, while "-", "1.2.3" and "1e5" do
// not.
bool IsPlainNumber(const std::string& text) {
  std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

}  // namespace

// "=A1" becomes "'=A1" and "-12.5" stays as it is. Text that already looks guarded gets a second
// apostrophe, so "'=A1" becomes "''=A1" and TextOfSheetCell, which takes off exactly one, gives
// back the original.
std::string SheetTextCell(const std::string& text) {
  if (text.empty()) return text;
  const bool guarded =
      (StartsFormula(text[0]) && !IsPlainNumber(text)) ||
      (text[0] == '\'' && text.size() > 1 && (StartsFormula(text[1]) || text[1] == '\''));
  return guarded ? "'" + text : text;
}

std::string TextOfSheetCell(const std::string& cell) {
  if (cell.size() > 1 && cell[0] == '\'' && (StartsFormula(cell[1]) || cell[1] == '\''))
    return cell.substr(1);
  return cell;
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) out += (i == 0 ? "" : ",") + CsvCell(cells[i]);
  return out + "\r\n";
}

namespace {

// The separator the first record uses most often outside quotes.
char SeparatorOf(const std::string& text, std::size_t begin) {
  const std::array<char, 3> candidates = {',', ';', '\t'};
  std::array<int, 3> counts{};
  bool in_quotes = false;
  for (std::size_t i = begin; i < text.size(); ++i) {
    const char c = text[i];
    // A doubled quote toggles twice and so leaves the state as it was.
    if (c == '"') in_quotes = !in_quotes;
    if (in_quotes) continue;
    if (c == '\r' || c == '\n') break;
    for (std::size_t k = 0; k < candidates.size(); ++k) counts[k] += c == candidates[k] ? 1 : 0;
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < candidates.size(); ++k) {
    // Strictly more, so a tie goes to the earlier candidate, and a record with no separator gets
    // the comma.
    if (counts[k] > counts[best]) best = k;
  }
  return candidates[best];
}

}  // namespace

CsvTable ReadCsv(const std::string& text, const CsvLimits& limits) {
  CsvTable table;
  // Ends `record` and keeps it within `limits`; false when it is one too many.
  const auto keep = [&](CsvRecord& record) {
    const bool empty = std::all_of(record.Cells.begin(), record.Cells.end(),
                                   [](const std::string& c) { return c.empty(); });
    // A skipped empty record does not count towards MaxRecords, but its row number is used up.
    if (empty && !limits.KeepEmptyRecords) return true;
    if (table.Records.size() == limits.MaxRecords) {
      table.Error = "row " + std::to_string(record.Row) + ": more than " +
                    std::to_string(limits.MaxRecords) + " rows that hold cells";
      return false;
    }
    table.Records.push_back(std::move(record));
    return true;
  };
  const auto too_long = [&](const CsvRecord& record) {
    table.Error = "row " + std::to_string(record.Row) + ": a cell longer than " +
                  std::to_string(limits.MaxCellBytes) + " bytes";
    return table;
  };
  // Ends `cell`; false when the record has then too many cells.
  const auto end_cell = [&](CsvRecord& record, std::string& cell) {
    if (record.Cells.size() == limits.MaxCells) {
      table.Error = "row " + std::to_string(record.Row) + ": more than " +
                    std::to_string(limits.MaxCells) + " cells";
      return false;
    }
    record.Cells.push_back(cell);
    cell.clear();
    return true;
  };
  std::size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const char separator = SeparatorOf(text, i);
  CsvRecord record{1, {}};
  std::string cell;
  while (i < text.size()) {
    const char c = text[i];
    // A quote opens a quoted cell only while the cell is empty; in ab"c it is an ordinary
    // character. Line breaks inside quotes join the cell without raising Row, so rows count
    // records, not text lines.
    if (c == '"' && cell.empty()) {
      // A quoted cell: up to the quote that is not doubled.
      const int row = record.Row;
      ++i;
      for (;;) {
        if (i >= text.size()) {
          table.Error = "row " + std::to_string(row) + ": a quoted cell is not closed";
          return table;
        }
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += text[i++];
        if (cell.size() > limits.MaxCellBytes) return too_long(record);
      }
      continue;
    }
    if (c == separator) {
      if (!end_cell(record, cell)) return table;
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      const int row = record.Row;
      // The last cell has to join the record before `keep` judges it and moves it away.
      if (!end_cell(record, cell) || !keep(record)) return table;
      record = CsvRecord{row + 1, {}};
      const char other = c == '\r' ? '\n' : '\r';
      // CR LF or LF CR counts as one break, so "a\r\n\r\nb" gives rows 1, 2 (empty) and 3.
      i += i + 1 < text.size() && text[i + 1] == other ? 2 : 1;
      continue;
    }
    cell += c;
    ++i;
    if (cell.size() > limits.MaxCellBytes) return too_long(record);
  }
  // Ends a last record that has no line break. After "a," the record holds one cell, so an empty
  // second one is added; after a final break both are empty and no record follows.
  if (!cell.empty() || !record.Cells.empty()) {
    if (end_cell(record, cell)) keep(record);
  }
  return table;
}

}  // namespace kestrel
