// The four kinds' markers printed in grey: their shapes alone tell them apart.
#include <cairo.h>
#include <gtest/gtest.h>

#include <vector>

#include "chart/markers.h"

namespace kestrel::test {
namespace {

constexpr int Size = 120;

// The marker drawn large on white, converted to grey as a printer would,
// and the pixels darker than the paper.
std::vector<bool> GreySilhouette(KindClass kind, MarkerLook look) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Size, Size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  DrawMarker(cr, kind, Size / 2.0, Size / 2.0, Size * 0.4, look);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::vector<bool> ink;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const auto pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      const double grey =
          0.299 * ((pixel >> 16) & 0xff) + 0.587 * ((pixel >> 8) & 0xff) + 0.114 * (pixel & 0xff);
      ink.push_back(grey < 250);
    }
  }
  cairo_surface_destroy(surface);
  return ink;
}

// The share of the pixels inked by either silhouette that only one inks.
double ShapeDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
  int either = 0, one = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    either += a[i] || b[i];
    one += a[i] != b[i];
  }
  return static_cast<double>(one) / either;
}

TEST(ChartMarkersTest, TheFourKindsDifferInShapeInGrey) {
  const KindClass kinds[] = {KindClass::TheNet, KindClass::FlexNet, KindClass::BBS,
                             KindClass::Other};
  for (MarkerLook look : {MarkerLook::Normal, MarkerLook::Faint}) {
    std::vector<std::vector<bool>> shapes;
    for (KindClass kind : kinds) shapes.push_back(GreySilhouette(kind, look));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      for (std::size_t j = i + 1; j < shapes.size(); ++j) {
        EXPECT_GT(ShapeDifference(shapes[i], shapes[j]), 0.15)
            << KindClassName(kinds[i]) << " and " << KindClassName(kinds[j])
            << " look alike in grey";
      }
    }
  }
}

}  // namespace
}  // namespace kestrel::test
