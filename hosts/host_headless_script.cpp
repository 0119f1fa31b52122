// The headless host's script language: one line becomes zero or more steps.
#include <cctype>
#include <charconv>
#include <string_view>

#include "runtime/console.h"
#include "hosts/host_headless.h"
#include "machine/scancodes.h"

namespace kestrel {

namespace {

// Returns a view into the caller's buffer, empty when the text is all blanks. The cast to unsigned
// char matters because isspace is undefined for negative values, which UTF-8 bytes can be where
// char is signed.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Splits at runs of white space. The words are views into `text`, so they are valid only as long
// as its storage is.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Trailing blanks leave i equal to start, so no empty word is added.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Compares byte by byte without regard to case; bytes of a multibyte character are not combined,
// so this suits ASCII names.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Decimal, or hexadecimal after 0x; the whole word must be the number.
bool ParseNumber(std::string_view word, long min, long max, long& value) {
  // from_chars accepts no 0x prefix, so it is cut off here and the base switched. A bare "0x" is
  // too short for that, is read as decimal, and fails because the x is left over.
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    word.remove_prefix(2);
    base = 16;
  }
  const char* end = word.data() + word.size();
  const auto [rest, error] = std::from_chars(word.data(), end, value, base);
  // Comparing rest with end refuses "12a", where parsing stops early. `value` may already have
  // been overwritten when the range test fails, so callers use it only on true.
  return error == std::errc() && rest == end && !word.empty() && value >= min && value <= max;
}

// Tries the named keys first, then Alt+ and Ctrl+ forms, then a single character. Codes are
// appended only on the way to returning true, so a failure leaves `codes` as it was.
bool ParseKeyName(std::string_view name, std::vector<std::uint8_t>& codes) {
  for (const PcKey& key : NamedKeys) {
    if (!SameName(name, key.name)) continue;
    if (key.extended) codes.push_back(0);
    codes.push_back(key.code);
    return true;
  }
  if (name.size() == 5 && SameName(name.substr(0, 4), "Alt+")) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
    if (c >= 'A' && c <= 'Z') {
      codes.insert(codes.end(), {0, AltLetterScan[c - 'A']});
      return true;
    }
    if (c >= '0' && c <= '9') {
      // The digit table runs 1 to 9 and then 0: '1' takes index 0, '9' index 8 and '0' index 9.
      codes.insert(codes.end(), {0, AltDigitScan[c == '0' ? 9 : c - '1']});
      return true;
    }
    return false;
  }
  if (name.size() == 6 && SameName(name.substr(0, 5), "Ctrl+")) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
    if (c < 'A' || c > 'Z') return false;
    codes.push_back(CtrlLetterCode(c));
    return true;
  }
  // One character, in UTF-8; it must have a code page 437 form.
  const std::string cp437 = Utf8ToCp437(std::string(name));
  // The length is tested after conversion, since one character may be several bytes in UTF-8: "é"
  // is two bytes there but one in code page 437.
  if (cp437.size() != 1) return false;
  codes.push_back(static_cast<std::uint8_t>(cp437[0]));
  return true;
}

// No NUL, no other control byte: the name reaches the system call whole.
bool HasControlByte(std::string_view name) {
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so UTF-8 names are accepted; as signed chars they would be negative
    // and count as below 0x20.
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// A name in the current directory only: no folder part, not "." or "..".
bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && !HasControlByte(name);
}

// Returns 0 for an unknown name, which the caller treats as an error.
std::uint16_t ButtonBit(std::string_view name) {
  if (SameName(name, "left")) return 1;
  if (SameName(name, "right")) return 2;
  if (SameName(name, "middle")) return 4;
  return 0;
}

}  // namespace

// Commands are matched in lower case only, while key and button names ignore case. `steps` grows
// only once a line has passed its checks, so a bad line adds nothing.
bool ParseScriptLine(const std::string& raw_line, std::vector<ScriptStep>& steps,
                     std::string& error) {
  std::string_view line = raw_line;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == '#') return true;

  const std::vector<std::string_view> words = Words(trimmed);
  const std::string_view command = words[0];
  // Everything after the command and the one blank that follows it.
  const std::string_view rest =
      trimmed.size() > command.size() ? trimmed.substr(command.size() + 1) : std::string_view();
  const std::size_t args = words.size() - 1;
  ScriptStep step;

  auto fail = [&](const std::string& message) {
    error = message;
    return false;
  };

  // The space bar test uses the untrimmed line, because trimming removes the blank that is meant
  // as the key. "key" and exactly two blanks gives " "; with one blank the name is empty and
  // refused.
  if (command == "key") {
    // "key " followed by one blank is the space bar.
    const std::string_view name = line.substr(line.find("key") + 3) == "  " ? " " : Trim(rest);
    if (name.empty()) return fail("key needs a key name");
    step.kind = ScriptStep::Kind::Keys;
    if (!ParseKeyName(name, step.codes)) return fail("unknown key name '" + std::string(name) + "'");
  } else if (command == "type") {
    // Only the first blank after the command is dropped, so "type  hi" types " hi". Blanks at the
    // end of the line were trimmed and are not typed.
    if (rest.empty()) return fail("type needs a text");
    step.kind = ScriptStep::Kind::Keys;
    for (char c : Utf8ToCp437(std::string(rest))) step.codes.push_back(static_cast<std::uint8_t>(c));
  } else if (command == "code") {
    if (args == 0) return fail("code needs at least one key code");
    step.kind = ScriptStep::Kind::Keys;
    // Values go in as given, with no 0 added for an extended key: "code 0x1B 13" yields 27, 13.
    // Codes collect in the local step, so a bad word discards the earlier ones too.
    for (std::size_t i = 1; i < words.size(); ++i) {
      long value = 0;
      if (!ParseNumber(words[i], 0, 255, value)) {
        return fail("bad key code '" + std::string(words[i]) + "' (0 to 255)");
      }
      step.codes.push_back(static_cast<std::uint8_t>(value));
    }
  } else if (command == "mouse" || command == "click") {
    long x = 0, y = 0;
    // The limits are those of int16_t, so the casts below lose nothing.
    if (args != 2 || !ParseNumber(words[1], -32768, 32767, x) || !ParseNumber(words[2], -32768, 32767, y)) {
      return fail(std::string(command) + " needs two coordinates X Y");
    }
    step.x = static_cast<std::int16_t>(x);
    step.y = static_cast<std::int16_t>(y);
    if (command == "mouse") {
      step.kind = ScriptStep::Kind::Move;
    } else {
      step.kind = ScriptStep::Kind::MoveAndPress;
      step.buttons = 1;
      // The first half is appended here and the release by the common push at the end. "click 100
      // 50" gives MoveAndPress at 100, 50 with button 1, then Release of button 1 with no position
      // of its own.
      steps.push_back(step);
      step = ScriptStep{};
      step.kind = ScriptStep::Kind::Release;
      step.buttons = 1;
    }
  } else if (command == "press" || command == "release") {
    // A wrong number of words also becomes 0, so one test covers both mistakes.
    const std::uint16_t bit = args == 1 ? ButtonBit(words[1]) : 0;
    if (bit == 0) return fail(std::string(command) + " needs a button: left, right or middle");
    step.kind = command == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Release;
    step.buttons = bit;
  } else if (command == "pass") {
    long count = 1;
    // A bare "pass" skips the parsing and keeps the count of 1.
    if (args > 1 || (args == 1 && !ParseNumber(words[1], 0, 1000000, count))) {
      return fail("pass takes one count from 0 to 1000000");
    }
    // "pass 0" is valid but adds no step, so a Pass step from here has at least one request to
    // answer.
    if (count == 0) return true;
    step.kind = ScriptStep::Kind::Pass;
    step.count = static_cast<int>(count);
  } else if (command == "close") {
    if (args != 0) return fail("close takes nothing");
    step.kind = ScriptStep::Kind::Close;
  } else if (command == "shot") {
    if (args != 1) return fail("shot needs one file name");
    // Unlike the `file` names, a shot's name may include a folder.
    if (HasControlByte(words[1])) return fail("shot's file name holds a control byte");
    step.kind = ScriptStep::Kind::Shot;
    step.file = std::string(words[1]);
  } else if (command == "file") {
    // The count includes the word "remove" or "write" itself, so the names start at words[2].
    const bool remove = args == 2 && words[1] == "remove";
    const bool write = args == 3 && words[1] == "write";
    if (!remove && !write) return fail("file needs 'remove NAME' or 'write NAME FROM'");
    for (std::size_t i = 2; i < words.size(); ++i) {
      if (!PlainFileName(words[i])) {
        return fail("file names a file of the current directory, not '" + std::string(words[i]) + "'");
      }
    }
    step.kind = remove ? ScriptStep::Kind::FileRemove : ScriptStep::Kind::FileWrite;
    step.file = std::string(words[2]);
    if (write) step.from = std::string(words[3]);
  } else {
    return fail("unknown command '" + std::string(command) + "'");
  }
  steps.push_back(step);
  return true;
}

}  // namespace kestrel
