// Text on the chart: one font, DejaVu Sans, from its files (by name through
// fontconfig where they lie elsewhere) and drawn without hinting, so that the
// same text measures the same in every format.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace kestrel {

void SetChartFont(cairo_t* cr, double size, bool bold = false);

// The width of `text` (UTF-8) in the current font.
double TextWidth(cairo_t* cr, const std::string& text);

// The current font's height above and below the baseline.
struct FontHeight {
  double Ascent, Descent;
};
FontHeight CurrentFontHeight(cairo_t* cr);

// Writes `text` with its baseline's left end at (x, y).
void DrawText(cairo_t* cr, double x, double y, const std::string& text);

// `text` with every byte that starts no well-formed UTF-8 character replaced
// by U+FFFD, so that a title or a file name of other bytes still draws.
std::string WellFormedUtf8(const std::string& text);

// The last second a chart's date can name, 9999-12-31T23:59:59Z: four-digit
// years keep the legend's and the PDF's date well-formed.
inline constexpr std::int64_t LastChartSecond = 253402300799;

// A time in seconds since 1970 as UTC in a strftime format; a time before
// 1970 or after LastChartSecond is taken as the nearer of the two ends.
std::string UtcText(std::int64_t seconds, const char* format);

// A field of the list without its leading and trailing blanks, as UTF-8.
std::string ShownField(const std::string& cp437_field);

}  // namespace kestrel
