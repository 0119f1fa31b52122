// The chart's ground on real geography, read back from rendered PNGs: land
// and sea shaded where they are, borders where countries meet today, and a
// route chart that holds its whole route.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/page.h"
#include "chart/text.h"
#include "chart_fixture.h"
#include "digidb/route.h"
#include "digidb/typedcall.h"

namespace kestrel::test {
namespace {

class ChartEarthTest : public ChartTest {
 protected:
  // The chart of `area` with no digipeater in it, as a PNG at 150 dpi.
  cairo_surface_t* Render(const GeoWindow& area, const std::string& name) {
    LoadList("");
    ChartRequest request = Request();
    request.Area = area;
    ChartContents contents;
    const std::string path = Write(request, name, contents);
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    projection_ = FitArea(area, LayOutPage(request.Paper, request.Landscape, area).Map);
    dots_per_point_ = request.Dpi / 72;
    return png;
  }

  struct Rgb {
    int R, G, B;
  };
  Rgb PixelAt(cairo_surface_t* png, double lon, double lat) const {
    const Point at = projection_.At(lon, lat);
    const int x = static_cast<int>(at.X * dots_per_point_);
    const int y = static_cast<int>(at.Y * dots_per_point_);
    const unsigned char* row =
        cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    const auto pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>(pixel >> 16 & 255), static_cast<int>(pixel >> 8 & 255),
            static_cast<int>(pixel & 255)};
  }

  // Pixels of the border's purple on the straight line between two places.
  int BorderPixelsBetween(cairo_surface_t* png, double lon0, double lat0, double lon1,
                          double lat1) const {
    int found = 0;
    for (int i = 0; i <= 2000; ++i) {
      const double t = i / 2000.0;
      const Rgb c = PixelAt(png, lon0 + t * (lon1 - lon0), lat0 + t * (lat1 - lat0));
      if (c.R - c.G > 40 && c.B - c.G > 40) ++found;
    }
    return found;
  }

  ChartProjection projection_;
  double dots_per_point_ = 1;
};

struct Place {
  const char* Name;
  double Lon, Lat;
  bool Land;
};

// Towns by their centres, moved by up to a kilometre where the 1:10m coast
// (about 1 km from the true one) puts the centre in the water: Helgoland's
// Oberland and Ajaccio's north; none on a locator grid line.
constexpr Place Places[] = {
    {"Kiel", 10.128, 54.321, true},         {"Oldenburg in Holstein", 10.880, 54.292, true},
    {"Aarhus", 10.195, 56.153, true},       {"Copenhagen", 12.545, 55.680, true},
    {"Helgoland", 7.895, 54.189, true},     {"Ajaccio", 8.738, 41.940, true},
    {"St Helier", -2.105, 49.190, true},    {"Malmo", 13.010, 55.595, true},
    {"Kattegat", 11.500, 56.800, false},    {"Bay of Kiel", 10.350, 54.550, false},
    {"German Bight", 7.500, 54.300, false}, {"Bay of Biscay", -4.500, 45.500, false},
    {"Adriatic", 14.800, 43.100, false},
};

TEST_F(ChartEarthTest, PlacesAreShadedAsLandOrSeaWhereTheyLie) {
  for (const Place& place : Places) {
    SCOPED_TRACE(place.Name);
    // A chart of half a degree round the place, and one of the wide area
    // round Denmark and the North Sea where the place lies in it.
    std::vector<GeoWindow> areas{
        {place.Lon - 0.25, place.Lon + 0.25, place.Lat - 0.15, place.Lat + 0.15}};
    // Helgoland is left out of that: there the island, 2 km long, lies under
    // its own coast line.
    if (place.Lon > 5 && place.Lon < 14 && place.Lat > 53.5 && place.Lat < 57.5 &&
        std::string(place.Name) != "Helgoland")
      areas.push_back({5, 15, 53.5, 58});
    for (const GeoWindow& area : areas) {
      cairo_surface_t* png = Render(area, "place.png");
      const Rgb c = PixelAt(png, place.Lon, place.Lat);
      cairo_surface_destroy(png);
      // Land is a warm off-white (246, 243, 234), sea a pale blue (224, 236, 246).
      const bool land = c.R - c.B > 6, sea = c.B - c.R > 12;
      EXPECT_TRUE(place.Land ? land : sea) << c.R << "," << c.G << "," << c.B << " in the chart of "
                                           << area.LonMax - area.LonMin << " degrees";
    }
  }
}

TEST_F(ChartEarthTest, BordersAreTodaysWithoutTheFormerInnerGermanOne) {
  cairo_surface_t* png = Render({9.5, 16, 49.6, 53.6}, "germany.png");
  // Wolfsburg to Gardelegen, across the line of 1945 to 1990.
  EXPECT_EQ(BorderPixelsBetween(png, 10.787, 52.423, 11.394, 52.526), 0);
  // Across the Oder near Frankfurt (Oder), and the Ore Mountains at 13.3 E,
  // ten crossings each a kilometre apart: most of them meet a dash.
  int poland = 0, czechia = 0;
  for (int i = 0; i < 10; ++i) {
    const double d = 0.01 * i;
    poland += BorderPixelsBetween(png, 14.0, 52.3 + d, 15.0, 52.3 + d) > 0;
    czechia += BorderPixelsBetween(png, 13.3 + d, 50.2, 13.3 + d, 50.8) > 0;
  }
  EXPECT_GE(poland, 5);
  EXPECT_GE(czechia, 5);
  cairo_surface_destroy(png);
}

TEST_F(ChartEarthTest, AFarRouteWidensTheChartToHoldEveryHop) {
  LoadSample();
  ChartRequest request = Request();
  const GeoWindow germany{5.5L, 15.5L, 47.0L, 55.2L};
  request.Route = FindRoute(Net(), static_cast<std::int16_t>(LookUpCall(Net(), "GB7CAR").Digi),
                            static_cast<std::int16_t>(LookUpCall(Net(), "DB0GOR").Digi));
  ASSERT_GT(request.Route.size(), 10u);
  const auto& carlisle = Net().Digis[request.Route.front()];
  ASSERT_LT(carlisle.Lon, germany.LonMin);  // the route leaves the area asked for
  request.Area = AreaHoldingRoute(Net(), germany, request.Route);
  ChartContents contents;
  Write(request, "route.png", contents);
  const PageLayout page = LayOutPage(request.Paper, request.Landscape, request.Area);
  ASSERT_EQ(contents.HopNumbers.size(), request.Route.size() - 1);
  for (const PlacedLabel& hop : contents.HopNumbers) {
    const Box box{hop.Left, hop.Top, hop.Right, hop.Bottom};
    EXPECT_TRUE(box.Inside(page.Map)) << "hop " << hop.Text;
  }
  const ChartProjection p = FitArea(request.Area, page.Map);
  for (std::int16_t n : request.Route) {
    const Point at = p.At(Net().Digis[n].Lon, Net().Digis[n].Lat);
    EXPECT_TRUE((Box{at.X - 5, at.Y - 5, at.X + 5, at.Y + 5}.Inside(page.Map)))
        << ShownField(Net().Digis[n].Call);
  }
}

}  // namespace
}  // namespace kestrel::test
