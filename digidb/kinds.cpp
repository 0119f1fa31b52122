// The node-kind table's look-ups.
#include "digidb/kinds.h"

namespace kestrel {

namespace {

// Finds a kind by one linear scan of KindTable that compares the text exactly, so "1" without its
// blank misses; the class look-up and the known-kind check both rest on it, and a miss is a null
// pointer.
const KindEntry* FindKind(const std::string& kind) {
  for (const KindEntry& e : KindTable) {
    if (e.Kind == kind) return &e;
  }
  return nullptr;
}

}  // namespace

KindClass ClassOfKind(const std::string& kind) {
  const KindEntry* e = FindKind(kind);
  return e == nullptr ? KindClass::Other : e->Class;
}

bool IsKnownKind(const std::string& kind) { return FindKind(kind) != nullptr; }

std::string_view KindClassName(KindClass c) {
  switch (c) {
    case KindClass::TheNet:
      return "TheNet";
    case KindClass::FlexNet:
      return "FlexNet";
    case KindClass::BBS:
      return "BBS";
    case KindClass::Other:
      break;
  }
  return "Other";
}

std::string KnownKindCodes() {
  std::string codes;
  for (const KindEntry& e : KindTable) {
    if (!codes.empty()) codes += ", ";
    // Starts at the first non-blank, so " 4" is listed as "4".
    codes += e.Kind.substr(e.Kind.find_first_not_of(' '));
  }
  return codes;
}

}  // namespace kestrel
