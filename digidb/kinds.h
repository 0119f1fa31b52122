// Node kinds: the codes of columns 17-18 of the list file and the four
// classes the map tells apart by colour.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kestrel {

enum class KindClass { TheNet, FlexNet, BBS, Other };

struct KindEntry {
  std::string_view Kind;  // the two characters of the file, a blank and a digit
  KindClass Class;
};

// The known codes in ascending order; every other kind text is of class Other.
inline constexpr std::array<KindEntry, 8> KindTable = {{
    {" 0", KindClass::Other},
    {" 1", KindClass::FlexNet},
    {" 2", KindClass::BBS},
    {" 3", KindClass::TheNet},
    {" 4", KindClass::Other},
    {" 6", KindClass::Other},
    {" 7", KindClass::FlexNet},
    {" 8", KindClass::BBS},
}};

// The class of a kind text compared unchanged; Other when it is none of the
// codes of KindTable.
KindClass ClassOfKind(const std::string& kind);
// True when the kind text is one of the codes of KindTable.
bool IsKnownKind(const std::string& kind);
// The class in plain words: "TheNet", "FlexNet", "BBS", "Other".
std::string_view KindClassName(KindClass c);
// The known codes without their blanks, for a message: "0, 1, 2, 3, 4, 6, 7, 8".
std::string KnownKindCodes();

}  // namespace kestrel
