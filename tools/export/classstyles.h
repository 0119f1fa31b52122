// The look of each class of node kind in the exports that draw markers.
#pragma once

#include "digidb/kinds.h"

namespace kestrel {

// Each class's style: the colour of kestrel-chart's markers (chart/markers,
// which the tools do not link; a test holds the two alike) and the icon of
// Google Earth's own set closest to the chart's shape; in the order of
// KindClass.
struct ClassStyle {
  const char* Id;
  unsigned char R, G, B;
  const char* Icon;
};
inline constexpr ClassStyle ClassStyles[] = {
    {"thenet", 0, 114, 178, "shaded_dot"},
    {"flexnet", 213, 94, 0, "square"},
    {"bbs", 0, 158, 115, "triangle"},
    {"other", 204, 121, 167, "open-diamond"},
};

inline const ClassStyle& StyleOf(KindClass c) {
  return ClassStyles[static_cast<int>(c)];
}

}  // namespace kestrel
