// Writing the chart: the format from the file name, the page on a cairo
// surface of that format, the bytes into a temporary file beside the target
// that takes the target's name only when all of it is written.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "chart/chart.h"
#include "chart/page.h"
#include "chart/pngfile.h"
#include "chart/scene.h"
#include "chart/text.h"
#include "runtime/newfile.h"

namespace kestrel {

namespace {

enum class Format { Pdf, Svg, Png };

// A PNG larger than this would take more than 400 MB while it is drawn.
constexpr double MaxPngPixels = 100e6;

bool FormatOf(const std::string& path, Format& format) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (ext == "pdf") {
    format = Format::Pdf;
  } else if (ext == "svg") {
    format = Format::Svg;
  } else if (ext == "png") {
    format = Format::Png;
  } else {
    return false;
  }
  return true;
}

// The bytes cairo writes, into the new file in pieces of at least Piece
// bytes (cairo hands over a few bytes at a time); the first failure is kept.
struct Sink {
  static constexpr std::size_t Piece = 1 << 16;
  NewFile& File;
  std::string Held;
  int Error = 0;

  void Flush() {
    if (Error == 0 && !Held.empty()) Error = File.Write(Held.data(), Held.size());
    Held.clear();
  }
};

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  sink.Held.append(reinterpret_cast<const char*>(data), length);
  if (sink.Held.size() >= Sink::Piece) sink.Flush();
  return sink.Error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::string IsoDate(std::int64_t seconds) {
  return UtcText(seconds, "%Y-%m-%dT%H:%M:%SZ");
}

cairo_status_t Render(const ChartRequest& request, const PageLayout& page, Format format,
                      Sink& sink, ChartContents& contents) {
  cairo_surface_t* surface = nullptr;
  double pixels_per_point = 1;
  switch (format) {
    case Format::Pdf:
      surface = cairo_pdf_surface_create_for_stream(WriteBytes, &sink, page.Width, page.Height);
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "kestrel-chart");
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                     IsoDate(request.Date.value_or(0)).c_str());
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE,
                                     IsoDate(request.Date.value_or(0)).c_str());
      if (!request.Title.empty()) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                       WellFormedUtf8(request.Title).c_str());
      }
      break;
    case Format::Svg:
      surface = cairo_svg_surface_create_for_stream(WriteBytes, &sink, page.Width, page.Height);
      cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
      break;
    case Format::Png:
      pixels_per_point = request.Dpi / 72.0;
      surface = cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(page.Width * pixels_per_point)),
          static_cast<int>(std::ceil(page.Height * pixels_per_point)));
      break;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, pixels_per_point, pixels_per_point);
  contents = DrawChart(cr, request, page);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS && format == Format::Png) {
    status = WritePngStream(surface, WriteBytes, &sink);
  }
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status;
}

// cairo and fontconfig keep the fonts they found for the process's life;
// with nothing of cairo left after a chart they are given back, so that a
// program that draws a chart now and then does not carry them, and leak
// checkers see nothing left.
void ReleaseFontCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

bool WriteChart(const ChartRequest& request, const std::string& path, std::string& error,
                ChartContents* contents) {
  Format format;
  if (!FormatOf(path, format)) {
    error = path + ": unknown kind of file; the name must end in .pdf, .svg or .png";
    return false;
  }
  const GeoWindow& a = request.Area;
  if (!(a.LonMin < a.LonMax && a.LatMin < a.LatMax && a.LonMin >= -180 && a.LonMax <= 180 &&
        a.LatMin >= -90 && a.LatMax <= 90)) {
    error =
        "the area must have west below east and south below north, within -180 to 180 and -90 to "
        "90 degrees";
    return false;
  }
  for (std::int16_t n : request.Route) {
    if (n < 1 || n > request.Net.DigiCount) {
      error = "the route names digipeater " + std::to_string(n) + ", which is not in the list";
      return false;
    }
  }
  const PageLayout page = LayOutPage(request.Paper, request.Landscape, request.Area);
  if (format == Format::Png) {
    if (!(request.Dpi >= 10 && request.Dpi <= 1200)) {
      error = "the resolution must be from 10 to 1200 dpi";
      return false;
    }
    const double pixels =
        std::ceil(page.Width * request.Dpi / 72) * std::ceil(page.Height * request.Dpi / 72);
    if (pixels > MaxPngPixels) {
      error = "a PNG of this sheet at " + std::to_string(static_cast<int>(request.Dpi)) +
              " dpi would have more than 100 million pixels; ask for fewer dpi or a PDF";
      return false;
    }
  }
  NewFile file(path);
  if (file.Error() != 0) {
    error = path + " cannot be written: " + NewFileReason(file.Error());
    return false;
  }
  Sink sink{file, {}, 0};
  ChartRequest dated = request;
  if (!dated.Date) dated.Date = static_cast<std::int64_t>(std::time(nullptr));
  ChartContents drawn;
  const cairo_status_t status = Render(dated, page, format, sink, drawn);
  sink.Flush();
  ReleaseFontCaches();
  if (sink.Error == 0 && status == CAIRO_STATUS_SUCCESS) {
    sink.Error = file.PutInPlace(request.Replace);
    if (sink.Error == 0) {
      if (contents) *contents = std::move(drawn);
      return true;
    }
  }
  if (sink.Error != 0) {
    error = path + " cannot be written: " + NewFileReason(sink.Error);
  } else {
    error = path + " cannot be drawn: " + cairo_status_to_string(status);
  }
  return false;
}

}  // namespace kestrel
