// PC key codes shared by both hosts: the names a script uses, the scan codes
// the program sees after the 0 of an extended key, and the control codes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrel {

// A key as it reaches the keyboard buffer: an ordinary key is its code alone;
// an extended key is 0, then `code` (its scan code).
struct PcKey {
  std::string_view name;
  bool extended;
  std::uint8_t code;
};

inline constexpr std::uint8_t ScanF1 = 0x3B;  // F1..F10 follow in order
inline constexpr std::uint8_t ScanF2 = ScanF1 + 1;
inline constexpr std::uint8_t ScanF3 = ScanF1 + 2;
inline constexpr std::uint8_t ScanF4 = ScanF1 + 3;
inline constexpr std::uint8_t ScanF5 = ScanF1 + 4;
inline constexpr std::uint8_t ScanF6 = ScanF1 + 5;
inline constexpr std::uint8_t ScanF7 = ScanF1 + 6;
inline constexpr std::uint8_t ScanF8 = ScanF1 + 7;
inline constexpr std::uint8_t ScanF9 = ScanF1 + 8;
inline constexpr std::uint8_t ScanF10 = ScanF1 + 9;
inline constexpr std::uint8_t ScanF11 = 0x85;
inline constexpr std::uint8_t ScanF12 = 0x86;
inline constexpr std::uint8_t ScanHome = 0x47;
inline constexpr std::uint8_t ScanUp = 0x48;
inline constexpr std::uint8_t ScanPgUp = 0x49;
inline constexpr std::uint8_t ScanLeft = 0x4B;
inline constexpr std::uint8_t ScanRight = 0x4D;
inline constexpr std::uint8_t ScanEnd = 0x4F;
inline constexpr std::uint8_t ScanDown = 0x50;
inline constexpr std::uint8_t ScanPgDn = 0x51;
inline constexpr std::uint8_t ScanIns = 0x52;
inline constexpr std::uint8_t ScanDel = 0x53;

inline constexpr std::uint8_t CodeBackspace = 8;
inline constexpr std::uint8_t CodeTab = 9;
inline constexpr std::uint8_t CodeEnter = 13;
inline constexpr std::uint8_t CodeEsc = 27;

inline constexpr std::array<PcKey, 26> NamedKeys = {{
    {"F1", true, ScanF1},          {"F2", true, ScanF2},         {"F3", true, ScanF3},
    {"F4", true, ScanF4},          {"F5", true, ScanF5},         {"F6", true, ScanF6},
    {"F7", true, ScanF7},          {"F8", true, ScanF8},         {"F9", true, ScanF9},
    {"F10", true, ScanF10},     {"F11", true, ScanF11},       {"F12", true, ScanF12},
    {"Up", true, ScanUp},          {"Down", true, ScanDown},     {"Left", true, ScanLeft},
    {"Right", true, ScanRight},    {"Home", true, ScanHome},     {"End", true, ScanEnd},
    {"PgUp", true, ScanPgUp},      {"PgDn", true, ScanPgDn},     {"Ins", true, ScanIns},
    {"Del", true, ScanDel},        {"Enter", false, CodeEnter},  {"Esc", false, CodeEsc},
    {"Backspace", false, CodeBackspace}, {"Tab", false, CodeTab},
}};

// Scan codes of Alt+A .. Alt+Z: the letter keys' own scan codes.
inline constexpr std::array<std::uint8_t, 26> AltLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Scan codes of Alt+1 .. Alt+9, then Alt+0.
inline constexpr std::array<std::uint8_t, 10> AltDigitScan = {
    0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81,
};

// Ctrl+letter gives the letter's control code, Ctrl+A = 1 .. Ctrl+Z = 26.
constexpr std::uint8_t CtrlLetterCode(char letter) {
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  return static_cast<std::uint8_t>(upper - 'A' + 1);
}

}  // namespace kestrel
