// Reading, writing and merging the heard file.
#include "heard/heardfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

#include "heard/utctime.h"
#include "runtime/csv.h"
#include "runtime/textfile.h"

namespace kestrel {

namespace {

// Turns the heard file's text into links and back, and merges two sets of links. Reading goes from
// bytes to CSV records to checked links, and the first bad record ends it with a reason and no
// links. Calls are brought to one spelling while parsing, so a pair of from and to identifies a
// directed link both in the duplicate check and in merging. This header row fixes the column order
// for reading and writing alike.
const std::vector<std::string> kHeader = {"from",        "to",         "quality",
                                          "first_heard", "last_heard", "broadcasts"};

// Appends to `bytes`, so the caller passes it empty.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = path + ": " + FileErrorReason(errno);
    return false;
  }
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  // errno is saved before fclose, which may change it.
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) reason = path + ": " + FileErrorReason(error);
  return error == 0;
}

// An AX.25 call: one to six letters and digits, then "-SSID" of 0-15 or
// nothing. Taken in upper case, "-0" dropped.
bool ParseCall(const std::string& cell, std::string& call) {
  // Without a dash, find gives npos and substr takes the whole cell as the base.
  const std::size_t dash = cell.find('-');
  const std::string base = cell.substr(0, dash);
  if (base.empty() || base.size() > 6) return false;
  call.clear();
  for (char c : base) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    call += c;
  }
  if (dash == std::string::npos) return true;
  const std::string ssid = cell.substr(dash + 1);
  // Refuses "DB0FLE-" and "DB0FLE-07", so that each SSID has one spelling.
  if (ssid.empty() || ssid.size() > 2 || (ssid.size() == 2 && ssid[0] == '0')) return false;
  int value = 0;
  for (char c : ssid) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 15) return false;
  // "DB0FLE-0" becomes "DB0FLE", which lets plain string comparison tell whether two calls are the
  // same.
  if (value != 0) call += "-" + ssid;
  return true;
}

// A whole number from `low` to `high` written in decimal digits alone.
bool ParseWhole(const std::string& cell, long low, long high, long& value) {
  // Twelve digits are what the largest bound in use, 999999999999, needs. The limit also stops the
  // sum growing without end; a larger bound needs a longer cell here.
  if (cell.empty() || cell.size() > 12) return false;
  value = 0;
  for (char c : cell) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

// The record's link, or the reason it is refused (without the row).
std::string ParseRecord(const std::vector<std::string>& cells, HeardLink& link) {
  // Checked first, since the code below indexes the cells up to 5.
  if (cells.size() != kHeader.size()) {
    return std::to_string(cells.size()) + " cells where " + std::to_string(kHeader.size()) +
           " belong";
  }
  if (!ParseCall(cells[0], link.From)) return "\"" + cells[0] + "\" is no call (from)";
  if (!ParseCall(cells[1], link.To)) return "\"" + cells[1] + "\" is no call (to)";
  // Both calls are in their final spelling here, so "db0fle" to "DB0FLE-0" is caught too.
  if (link.From == link.To) return "a link from " + link.From + " to itself";
  long quality = 0;
  if (!ParseWhole(cells[2], 0, 255, quality)) {
    return "quality \"" + cells[2] + "\" is no whole number from 0 to 255";
  }
  link.Quality = static_cast<int>(quality);
  // Cell 3 goes to FirstHeard and cell 4 to LastHeard, and the header supplies the column's name
  // for the message.
  for (int k = 0; k < 2; ++k) {
    if (!ParseUtcIso(cells[3 + k], k == 0 ? link.FirstHeard : link.LastHeard)) {
      return kHeader[3 + k] + " \"" + cells[3 + k] + "\" is no UTC time like 2026-12-24T18:03:11Z";
    }
  }
  if (link.FirstHeard > link.LastHeard) return "first_heard is later than last_heard";
  if (!ParseWhole(cells[5], 1, 999999999999L, link.Broadcasts)) {
    return "broadcasts \"" + cells[5] + "\" is no whole number of at least 1";
  }
  return "";
}

// A row of six empty cells is not blank; ParseRecord refuses it for its empty call.
bool IsBlank(const CsvRecord& record) {
  return record.Cells.size() == 1 && record.Cells[0].empty();
}

}  // namespace

bool ReadHeardFile(const std::string& path, std::vector<HeardLink>& links, std::string& reason) {
  links.clear();
  std::string bytes;
  if (!ReadBytes(path, bytes, reason)) return false;
  if (ParseHeardText(bytes, links, reason)) return true;
  reason = path + ": " + reason;
  return false;
}

bool ParseHeardText(const std::string& text, std::vector<HeardLink>& links, std::string& reason) {
  links.clear();
  const CsvTable table = ReadCsv(text);
  // Drops the links read so far, so a failure never leaves a partial list behind.
  const auto fail = [&](const std::string& why) {
    links.clear();
    reason = why;
    return false;
  };
  if (!table.Error.empty()) return fail(table.Error);
  // Names, order and number of the columns must all match exactly.
  if (table.Records.empty() || table.Records[0].Cells != kHeader) {
    return fail(
        "the first row is not the header from,to,quality,first_heard,last_heard,broadcasts");
  }
  std::map<std::pair<std::string, std::string>, int> rows;  // each directed link's row
  for (std::size_t i = 1; i < table.Records.size(); ++i) {
    const CsvRecord& record = table.Records[i];
    if (IsBlank(record)) continue;
    const std::string row = "row " + std::to_string(record.Row) + ": ";
    HeardLink link;
    const std::string why = ParseRecord(record.Cells, link);
    if (!why.empty()) return fail(row + why);
    // On a duplicate, emplace leaves the earlier entry alone, so `at` still gives the row where
    // the link first stood.
    const auto [at, added] = rows.emplace(std::pair{link.From, link.To}, record.Row);
    if (!added) {
      return fail(row + "the link from " + link.From + " to " + link.To + " stands on row " +
                  std::to_string(at->second) + " already");
    }
    links.push_back(std::move(link));
  }
  return true;
}

std::string HeardFileText(const std::vector<HeardLink>& links) {
  // Sorting pointers leaves the caller's order untouched and copies no links.
  std::vector<const HeardLink*> sorted;
  for (const HeardLink& link : links) sorted.push_back(&link);
  std::sort(sorted.begin(), sorted.end(), [](const HeardLink* a, const HeardLink* b) {
    // Calls compare as text, so "DB0FLE-10" comes before "DB0FLE-7".
    return std::tie(a->From, a->To) < std::tie(b->From, b->To);
  });
  std::string text = CsvLine(kHeader);
  for (const HeardLink* link : sorted) {
    text +=
        CsvLine({link->From, link->To, std::to_string(link->Quality), UtcIsoText(link->FirstHeard),
                 UtcIsoText(link->LastHeard), std::to_string(link->Broadcasts)});
  }
  return text;
}

void MergeHeard(std::vector<HeardLink>& into, const std::vector<HeardLink>& more) {
  // Holds positions rather than pointers, because appending to `into` may move its elements.
  std::map<std::pair<std::string, std::string>, std::size_t> at;
  for (std::size_t i = 0; i < into.size(); ++i) at.emplace(std::pair{into[i].From, into[i].To}, i);
  for (const HeardLink& link : more) {
    // into.size() is the place a new link is about to take. As it is indexed at once, a repeat of
    // it within `more` is merged, not appended again.
    const auto [found, added] = at.emplace(std::pair{link.From, link.To}, into.size());
    if (added) {
      into.push_back(link);
      continue;
    }
    HeardLink& kept = into[found->second];
    // Must come before LastHeard is raised below, or the comparison would no longer see the old
    // time. A kept link last heard at 200 with quality 80 keeps the 80 when merged with one last
    // heard at 150.
    if (link.LastHeard >= kept.LastHeard) kept.Quality = link.Quality;
    kept.FirstHeard = std::min(kept.FirstHeard, link.FirstHeard);
    kept.LastHeard = std::max(kept.LastHeard, link.LastHeard);
    // Merging the same links a second time adds their broadcasts again.
    kept.Broadcasts += link.Broadcasts;
  }
}

}  // namespace kestrel
