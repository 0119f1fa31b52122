// What changed between two lists: digipeaters added, removed, moved or
// described anew, and links gained, lost or listed by other sides.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/common/listread.h"

namespace kestrel {

// One digipeater as the comparison sees it; texts in code page 437, without
// trailing blanks.
struct ComparedEntry {
  std::string Call, Locator, Kind, Frequency, Description;
  std::optional<double> Lat, Lon;  // unset when the locator gives no place on earth
};

struct EntryChange {
  ComparedEntry Old, New;
  bool Moved() const { return Old.Locator != New.Locator; }
  bool KindChanged() const { return Old.Kind != New.Kind; }
  bool FrequencyChanged() const { return Old.Frequency != New.Frequency; }
  bool DescriptionChanged() const { return Old.Description != New.Description; }
  // Great-circle km between the old and the new place, when both are on earth.
  std::optional<double> MovedKm() const;
};

// Which lines of a list list the link between calls A and B (A < B).
enum class Listed { Not, BothWays, ByA, ByB };

struct LinkChange {
  std::string A, B;
  Listed Old = Listed::Not, New = Listed::Not;
};

struct ListDiff {
  std::vector<ComparedEntry> Added, Removed;  // by call
  std::vector<EntryChange> Changed;           // by call
  std::vector<LinkChange> Links;              // by A, then B
  bool Same() const { return Added.empty() && Removed.empty() && Changed.empty() && Links.empty(); }
};

// Digipeaters are matched by call (compared unchanged, as the link builder
// matches them); a call on several lines is matched line by line in the
// order of the lists. Links are the link tables' directed links by the calls
// of their ends. Line order, link list spelling and the field of columns
// 29-31 are no part of the network.
ListDiff CompareLists(const ListRead& old_list, const ListRead& new_list);

// One line per change, UTF-8, then a summary naming both files; empty for
// the same network.
std::string DiffText(const ListDiff& diff, const std::string& old_name,
                     const std::string& new_name);
// The changes as one JSON object; empty for the same network.
std::string DiffJson(const ListDiff& diff);

}  // namespace kestrel
