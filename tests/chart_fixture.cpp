// The chart tests' fixture and readers.
#include "chart_fixture.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "digidb/digis.h"
#include "digidb/links.h"

namespace kestrel::test {

// Puts a digimap.dat into the scratch folder, fills the fixture's network from it, draws charts of
// that network and turns the written files back into values a test can compare. A test loads a
// list first, then takes a request, adjusts it and writes the chart; the path returned goes to one
// of the readers. SVG and PDF are read by outside programs, PNG by cairo.
void ChartTest::Read() {
  LoadDigis(*net_, dir_.File("digimap.dat"));
  BuildLinks(*net_, dir_.File("digimap.dat"));
}

// If the file cannot be written, the assertion leaves only this helper, before the network is
// read; the test body runs on.
void ChartTest::LoadList(const std::string& file_text) {
  ASSERT_TRUE(WriteFileBytes(dir_.File("digimap.dat"), file_text));
  Read();
}

void ChartTest::LoadSample() {
  ASSERT_TRUE(CopySampleDigimap(dir_.Path()));
  Read();
}

ChartRequest ChartTest::Request() const {
  ChartRequest request(*net_);
  // Fixed so that the legend's "drawn 2026-01-01" and the reference image do not change with the
  // day.
  request.Date = 1767225600;  // 2026-01-01
  return request;
}

std::string ChartTest::Write(const ChartRequest& request, const std::string& name,
                             ChartContents& contents) {
  const std::string path = dir_.File(name);
  std::string error;
  // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value; the
  // path is returned even after a failure.
  EXPECT_TRUE(WriteChart(request, path, error, &contents)) << error;
  return path;
}

// Python prints eight fields per path, and a path with neither an rgb fill nor an rgb stroke is
// left out. The outline "M 0 0 L 5 0 Z M 0 0" counts one move: the last M is token 7 of 10, and 7
// + 3 is not below 10.
std::vector<SvgPath> ReadSvgPaths(const std::string& path) {
  // One line per path: "fill R G B" or "stroke R G B", "dashed" or "solid",
  // the number of straight and curved segments of its outline and of its
  // sub-paths (a move at the end, after a closed one, starts none).
  const std::string script =
      "import re, sys, xml.etree.ElementTree as ET\n"
      "for e in ET.parse(sys.argv[1]).iter('{http://www.w3.org/2000/svg}path'):\n"
      "    s = e.get('style', '')\n"
      "    f = re.search(r'(?:^|;|\\s)fill:rgb\\(([\\d.]+)%,([\\d.]+)%,([\\d.]+)%\\)', s)\n"
      "    k = re.search(r'stroke:rgb\\(([\\d.]+)%,([\\d.]+)%,([\\d.]+)%\\)', s)\n"
      "    m, kind = (f, 'fill') if f else (k, 'stroke')\n"
      "    d = e.get('d', '').split()\n"
      "    moves = sum(1 for i, t in enumerate(d) if t == 'M' and i + 3 < len(d))\n"
      "    if m: print(kind, *m.groups(), 'dashed' if 'stroke-dasharray' in s else 'solid',\n"
      "                d.count('L'), d.count('C'), moves)\n";
  const RunResult run = RunProgram(KESTREL_PYTHON, {"-c", script, path}, ".");
  EXPECT_EQ(run.status, 0) << "the SVG does not parse as XML:\n" << run.err;
  std::vector<SvgPath> paths;
  std::istringstream lines(run.out);
  std::string kind, dash;
  SvgPath p;
  // One record serves all rounds, since each round sets every field of it.
  while (lines >> kind >> p.R >> p.G >> p.B >> dash >> p.Lines >> p.Curves >> p.Moves) {
    p.Filled = kind == "fill";
    p.Dashed = dash == "dashed";
    paths.push_back(p);
  }
  return paths;
}

std::string PdfText(const std::string& path, bool layout) {
  std::vector<std::string> args = {"pdftotext"};
  if (layout) args.push_back("-layout");
  // The "-" sends the text to standard output instead of a file.
  args.insert(args.end(), {path, "-"});
  const RunResult run = RunProgram("/usr/bin/env", args, ".");
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

Pixels ReadPng(const std::string& path) {
  Pixels p;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    p.Width = cairo_image_surface_get_width(s);
    p.Height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < p.Height; ++y) {
      // Cairo may pad its rows, so the step is the stride in bytes while only Width pixels are
      // copied.
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      p.Data.insert(p.Data.end(), row, row + p.Width);
    }
  }
  // Cairo returns a surface object even on failure, so it is released either way.
  cairo_surface_destroy(s);
  return p;
}

void ExpectReferenceImage(const std::string& actual_path, const std::string& reference_name) {
  const std::string reference_path =
      std::string(KESTREL_SOURCE_DIR) + "/tests/images/" + reference_name;
  if (const char* update = std::getenv("KESTREL_UPDATE_IMAGES");
      update && std::strcmp(update, "1") == 0) {
    ASSERT_TRUE(WriteFileBytes(reference_path, ReadFileBytes(actual_path)));
    return;
  }
  const Pixels actual = ReadPng(actual_path), reference = ReadPng(reference_path);
  // These checks must precede the loop, which indexes both images by the actual one's size. An
  // unreadable chart has width 0 and stops here too.
  ASSERT_FALSE(reference.Data.empty()) << reference_path << " cannot be read";
  ASSERT_EQ(actual.Width, reference.Width);
  ASSERT_EQ(actual.Height, reference.Height);
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < actual.Data.size(); ++i) {
    // The count is raised only at a difference, so the first index is stored once.
    if (actual.Data[i] != reference.Data[i] && differing++ == 0) first = i;
  }
  if (differing > 0) {
    const std::string stem = reference_name.substr(0, reference_name.rfind(".png"));
    const std::string kept = std::string(KESTREL_TEST_OUTPUT_DIR) + "/" + stem + ".actual.png";
    WriteFileBytes(kept, ReadFileBytes(actual_path));
    // The index becomes column and row: at width 842, pixel 1700 is (16, 2).
    ADD_FAILURE() << differing << " pixels differ, the first at (" << first % actual.Width << ", "
                  << first / actual.Width << "); the chart drawn is in " << kept;
  }
}

}  // namespace kestrel::test
