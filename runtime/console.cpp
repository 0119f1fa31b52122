// Console output and the code page 437 <-> UTF-8 conversion.
#include "runtime/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace kestrel {

namespace {

// Upper half of code page 437, one UTF-8 character per code from 80h to FFh.
constexpr std::array<std::string_view, 128> kUpperHalf = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
};

}  // namespace

// Bytes below 80h, control codes included, pass unchanged; the others index the table, so E1h
// takes entry 97, "ß".
std::string Cp437ToUtf8(const std::string& cp437_text) {
  std::string out;
  out.reserve(cp437_text.size());
  for (char ch : cp437_text) {
    const auto code = static_cast<unsigned char>(ch);
    if (code < 0x80) {
      out.push_back(ch);
    } else {
      out.append(kUpperHalf[code - 0x80]);
    }
  }
  return out;
}

// `i` must be below text.size(), since the lead byte is read before any check.
std::size_t Utf8CharacterLength(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // C0h and C1h could only start overlong forms, and F5h upwards only values past U+10FFFF, so
  // they count as no lead byte.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  // Has to come before the loop, which reads up to length - 1 bytes behind the lead.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and values past U+10FFFF.
  const auto next = static_cast<unsigned char>(text[i + 1]);
  // After E0h, a second byte below A0h would encode a value under U+0800, which fits in two bytes;
  // after ED, A0h and up would give the surrogates from U+D800.
  if ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next >= 0xA0)) return 0;
  if ((lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next >= 0x90)) return 0;
  return length;
}

std::string Utf8ToCp437(const std::string& utf8_text) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8_text.size()) {
    const auto lead = static_cast<unsigned char>(utf8_text[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(utf8_text, i);
    if (length == 0) {
      // Skips one byte only, so a character right behind a broken sequence is still found.
      ++i;
      continue;
    }
    const std::string_view character(utf8_text.data() + i, length);
    // Without a match nothing is appended, and the whole character is still skipped below: "€"
    // vanishes as three bytes, while "ß" matches at k = 97 and becomes E1h.
    for (std::size_t k = 0; k < kUpperHalf.size(); ++k) {
      if (kUpperHalf[k] == character) {
        out.push_back(static_cast<char>(0x80 + k));
        break;
      }
    }
    i += length;
  }
  return out;
}

std::string ControlsEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Unsigned, because where char is signed, bytes from 80h up would be negative and pass for
    // control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Room for the backslash, "x", two digits and the terminating zero.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

namespace {

// The system's error number of the first write to standard output that
// failed; 0 while none has.
int first_out_error = 0;

}  // namespace

void WriteStandardOutput(const std::string& text) {
  // Only the first failure stores errno, so a later one cannot hide the original cause. Output is
  // buffered, so a failure may show up only in a flush.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && first_out_error == 0) {
    first_out_error = errno;
  }
}

void ConsoleWriteLine(const std::string& cp437_text) {
  WriteStandardOutput(Cp437ToUtf8(cp437_text) + "\n");
}

void ConsoleFlush() {
  if (std::fflush(stdout) != 0 && first_out_error == 0) first_out_error = errno;
}

void GuardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // Open returns the lowest free descriptor. As the loop goes upwards, that is normally `fd`
    // itself, and the copy below is needed only when it is not.
    const int stand_in = ::open("/dev/null", O_RDONLY);
    if (stand_in >= 0 && stand_in != fd) {
      ::dup2(stand_in, fd);
      ::close(stand_in);
    }
  }
}

namespace {

// Flushes and closes `stream`; 0 when all its output arrived, or else the
// system's error number (EIO when the failure lies back in an earlier write).
int CloseStream(std::FILE* stream) {
  int code = 0;
  if (std::fflush(stream) != 0) code = errno;
  // The stream's error flag stays set after a failed write, even if this flush succeeds. It must
  // be read before fclose, which ends the stream's life.
  if (code == 0 && std::ferror(stream)) code = EIO;
  if (std::fclose(stream) != 0 && code == 0) code = errno;
  return code;
}

}  // namespace

int FinishStandardStreams(int status) {
  const int close_code = CloseStream(stdout);
  // The kept error is more exact than the EIO that CloseStream gives for an earlier write, so it
  // takes precedence once closing reports a loss.
  const int out_code = first_out_error != 0 && close_code != 0 ? first_out_error : close_code;
  if (out_code != 0) {
    std::fprintf(stderr, "%s: standard output could not be written: %s\n",
                 program_invocation_short_name, std::strerror(out_code));
  }
  // Closed last, because the message above still needs it.
  const int err_code = CloseStream(stderr);
  return (out_code != 0 || err_code != 0) && status == 0 ? 2 : status;
}

}  // namespace kestrel
