// The comparison of two lists as text for a person and as JSON for a script.
#include <cstdio>

#include "runtime/console.h"
#include "tools/check/checks.h"
#include "tools/check/diff.h"
#include "tools/common/texts.h"

namespace kestrel {

namespace {

// A code page 437 text of a list as the report shows it.
std::string Shown(const std::string& cp437) {
  // Escaping works on the list's own bytes; only its result is converted to UTF-8.
  return Cp437ToUtf8(WithControlsEscaped(cp437));
}

std::string Quoted(const std::string& cp437) {
  return "\"" + Shown(cp437) + "\"";
}

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Only the description is quoted, since it is free text that may hold commas and blanks of its
// own.
std::string EntryText(const ComparedEntry& e) {
  return Shown(e.Call) + ": " + Shown(e.Locator) + ", kind " + Shown(e.Kind) + ", " +
         Shown(e.Frequency) + ", " + Quoted(e.Description);
}

// A link cannot be both gained and lost: CompareLists reports only links whose Old and New differ,
// so at most one of them is Not. DiffText counts on this.
bool LinkChangeIsGained(const LinkChange& c) {
  return c.Old == Listed::Not;
}
bool LinkChangeIsLost(const LinkChange& c) {
  return c.New == Listed::Not;
}

// `listed` is passed beside the link so that the same words serve its old and its new state.
std::string ListedText(const LinkChange& c, Listed listed) {
  switch (listed) {
    case Listed::BothWays:
      return "both ways";
    case Listed::ByA:
      return "listed by " + Shown(c.A) + " only";
    case Listed::ByB:
      return "listed by " + Shown(c.B) + " only";
    case Listed::Not:
      break;
  }
  return "not listed";
}

// A link present in both lists shows both states, as in "link changed AA - BB: listed by AA only
// -> both ways". A gained or lost link shows just the state in the list that has it.
std::string LinkText(const LinkChange& c) {
  const std::string pair = Shown(c.A) + " - " + Shown(c.B) + ": ";
  if (LinkChangeIsGained(c)) return "link gained " + pair + ListedText(c, c.New);
  if (LinkChangeIsLost(c)) return "link lost " + pair + ListedText(c, c.Old);
  return "link changed " + pair + ListedText(c, c.Old) + " -> " + ListedText(c, c.New);
}

// JsonText gets the texts as the list holds them, without the escapes Shown adds for a reader.
std::string EntryJson(const ComparedEntry& e) {
  return "{\"call\":" + JsonText(e.Call) + ",\"locator\":" + JsonText(e.Locator) +
         ",\"kind\":" + JsonText(e.Kind) + ",\"frequency\":" + JsonText(e.Frequency) +
         ",\"description\":" + JsonText(e.Description) + "}";
}

// Begins with a comma, so it can only follow another member. `name` is written as it is and has to
// be a plain key.
std::string OldNewJson(const char* name, const std::string& old_value,
                       const std::string& new_value) {
  return std::string(",\"") + name + "\":{\"old\":" + JsonText(old_value) +
         ",\"new\":" + JsonText(new_value) + "}";
}

std::string ChangeJson(const EntryChange& c) {
  // The call is written for every change, so the members after it can all begin with a comma. Old
  // and New have the same call, since entries are matched by it.
  std::string out = "{\"call\":" + JsonText(c.New.Call);
  if (c.Moved()) {
    const std::optional<double> km = c.MovedKm();
    // "km" is null when either locator gives no place on earth; the key itself stays, so a script
    // finds it with every move.
    out += ",\"locator\":{\"old\":" + JsonText(c.Old.Locator) +
           ",\"new\":" + JsonText(c.New.Locator) + ",\"km\":" + (km ? JsonNumber(*km, 1) : "null") +
           "}";
  }
  if (c.KindChanged()) out += OldNewJson("kind", c.Old.Kind, c.New.Kind);
  if (c.FrequencyChanged()) out += OldNewJson("frequency", c.Old.Frequency, c.New.Frequency);
  if (c.DescriptionChanged())
    out += OldNewJson("description", c.Old.Description, c.New.Description);
  return out + "}";
}

// The calls whose lines list the link, as a JSON array.
std::string ListedByJson(const LinkChange& c, Listed listed) {
  switch (listed) {
    case Listed::BothWays:
      return "[" + JsonText(c.A) + "," + JsonText(c.B) + "]";
    case Listed::ByA:
      return "[" + JsonText(c.A) + "]";
    case Listed::ByB:
      return "[" + JsonText(c.B) + "]";
    case Listed::Not:
      break;
  }
  return "[]";
}

std::string LinkJson(const LinkChange& c) {
  const char* change = LinkChangeIsGained(c) ? "gained" : LinkChangeIsLost(c) ? "lost" : "changed";
  return "{\"a\":" + JsonText(c.A) + ",\"b\":" + JsonText(c.B) + ",\"change\":\"" + change +
         "\",\"old_listed_by\":" + ListedByJson(c, c.Old) +
         ",\"new_listed_by\":" + ListedByJson(c, c.New) + "}";
}

// `write` turns one item into its JSON text. Each item gets a line of its own, with the comma
// ending the line before it; no items give "[]".
template <typename Item, typename Write>
std::string JsonArray(const std::vector<Item>& items, Write write) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? "\n" : ",\n") + write(items[i]);
  return out + "]";
}

}  // namespace

std::string DiffText(const ListDiff& diff, const std::string& old_name,
                     const std::string& new_name) {
  if (diff.Same()) return "";
  std::string out;
  for (const ComparedEntry& e : diff.Added) out += "added " + EntryText(e) + "\n";
  for (const ComparedEntry& e : diff.Removed) out += "removed " + EntryText(e) + "\n";
  for (const EntryChange& c : diff.Changed) {
    // One digipeater can give up to four lines, one for each thing that changed, and each line
    // repeats the call so that it can be read or searched alone.
    const std::string call = Shown(c.New.Call) + ": ";
    if (c.Moved()) {
      const std::optional<double> km = c.MovedKm();
      // Without both places the line ends after the new locator, with no distance.
      out += "moved " + call + Shown(c.Old.Locator) + " -> " + Shown(c.New.Locator) +
             (km ? ", " + OneDecimal(*km) + " km" : "") + "\n";
    }
    if (c.KindChanged())
      out += "kind " + call + Shown(c.Old.Kind) + " -> " + Shown(c.New.Kind) + "\n";
    if (c.FrequencyChanged()) {
      out += "frequency " + call + Shown(c.Old.Frequency) + " -> " + Shown(c.New.Frequency) + "\n";
    }
    if (c.DescriptionChanged()) {
      out += "description " + call + Quoted(c.Old.Description) + " -> " +
             Quoted(c.New.Description) + "\n";
    }
  }
  int gained = 0, lost = 0;
  for (const LinkChange& c : diff.Links) {
    gained += LinkChangeIsGained(c) ? 1 : 0;
    lost += LinkChangeIsLost(c) ? 1 : 0;
    out += LinkText(c) + "\n";
  }
  // What is neither gained nor lost is in both lists but listed by other sides: five links with
  // two gained and one lost leave two.
  const int relisted = static_cast<int>(diff.Links.size()) - gained - lost;
  // The file names are escaped but not converted from code page 437 as Shown would do, because
  // they do not come from the list. The casts are there because Counted takes an int.
  out += WithControlsEscaped(old_name) + " -> " + WithControlsEscaped(new_name) + ": " +
         Counted(static_cast<int>(diff.Added.size()), "digipeater") + " added, " +
         std::to_string(diff.Removed.size()) + " removed, " + std::to_string(diff.Changed.size()) +
         " changed; " + Counted(gained, "link") + " gained, " + std::to_string(lost) + " lost, " +
         std::to_string(relisted) + " listed by other sides\n";
  return out;
}

std::string DiffJson(const ListDiff& diff) {
  if (diff.Same()) return "";
  // All four arrays are written even when some are empty, so a script can read each key without
  // testing for it.
  return "{\"added\":" + JsonArray(diff.Added, EntryJson) +
         ",\n\"removed\":" + JsonArray(diff.Removed, EntryJson) +
         ",\n\"changed\":" + JsonArray(diff.Changed, ChangeJson) +
         ",\n\"links\":" + JsonArray(diff.Links, LinkJson) + "}\n";
}

}  // namespace kestrel
