// Charts drawn in-process from a list in a scratch folder, and what the tests
// read back from the files: the SVG's paths, the PDF's text, PNG pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "digidb/network.h"
#include "program_fixture.h"
#include "test_support.h"

namespace kestrel::test {

class ChartTest : public ProgramFixture {
 protected:
  ChartTest() : ProgramFixture({Module::Tables, Module::Folder}) {}

  // Reads `file_text` as digimap.dat of the scratch folder, or the sample,
  // into Net().
  void LoadList(const std::string& file_text);
  void LoadSample();

  const Network& Net() const { return *net_; }

  // A request for the whole of Net() on A4 with a fixed date.
  ChartRequest Request() const;

  // Writes the chart as `name` in the scratch folder and returns its path.
  std::string Write(const ChartRequest& request, const std::string& name, ChartContents& contents);

  const TempDir& dir_ = Folder();

 private:
  void Read();

  std::unique_ptr<Network> net_ = std::make_unique<Network>();
};

// The fill or stroke colour of one SVG path, in per cent as cairo writes it.
struct SvgPath {
  bool Filled = false;
  double R = -1, G = -1, B = -1;  // the fill's when filled, else the stroke's
  bool Dashed = false;
  int Lines = 0, Curves = 0;  // straight and curved segments of its outline
  int Moves = 0;              // its sub-paths: one per line of a stroke of several
};

// Every <path> of the SVG file; fails the test when python's XML parser
// refuses the file.
std::vector<SvgPath> ReadSvgPaths(const std::string& path);

// The pixels of a PNG as cairo reads them (ARGB, row after row), or nothing
// when it cannot be read.
struct Pixels {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Data;
};
Pixels ReadPng(const std::string& path);

// Fails the test unless the PNG at `actual_path` has every pixel of
// tests/images/`reference_name`; a differing chart is kept beside the test's
// output as NAME.actual.png. With KESTREL_UPDATE_IMAGES=1 the chart becomes
// the reference instead.
void ExpectReferenceImage(const std::string& actual_path, const std::string& reference_name);

// pdftotext's text of the file, in reading order (-layout when asked).
std::string PdfText(const std::string& path, bool layout = false);

}  // namespace kestrel::test
