// The chart's font and the measuring of texts.
#include "chart/text.h"

#include <algorithm>
#include <ctime>

#include "chart/faces.h"
#include "digidb/digifile.h"
#include "runtime/console.h"

namespace kestrel {

// Keeps the font in the cairo context itself: SetChartFont stores face, size and options there,
// and the measuring and drawing functions use whatever the context then holds, so it has to run
// before them. With hinting and metric rounding off, widths do not depend on the output's
// resolution. The remaining functions turn raw bytes, times and list fields into UTF-8 text and
// need no context.
void SetChartFont(cairo_t* cr, double size, bool bold) {
  if (cairo_font_face_t* face = ChartFontFace(cr, bold)) {
    cairo_set_font_face(cr, face);
  } else {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The advance, unlike the ink width, also counts leading and trailing blanks.
  return extents.x_advance;
}

FontHeight CurrentFontHeight(cairo_t* cr) {
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  return {extents.ascent, extents.descent};
}

void DrawText(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
  // cairo_show_text leaves a current point behind the text; without clearing it, a following line
  // would start there.
  cairo_new_path(cr);
}

std::string WellFormedUtf8(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length =
        static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8CharacterLength(text, i);
    if (length > 0) {
      out.append(text, i, length);
      i += length;
    } else {
      // Only one byte is given up, so the next is tested afresh: 41 FF 42 becomes A, U+FFFD, B.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string UtcText(std::int64_t seconds, const char* format) {
  // Clamping comes first, so -5 gives the first second of 1970.
  const std::time_t t =
      static_cast<std::time_t>(std::clamp<std::int64_t>(seconds, 0, LastChartSecond));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

std::string ShownField(const std::string& cp437_field) {
  return Cp437ToUtf8(Trimmed(cp437_field));
}

}  // namespace kestrel
