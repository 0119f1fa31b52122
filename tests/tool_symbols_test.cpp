// The list maintainers' tools read and write lists only: nothing of the
// screen, the hosts, the headless script reader, libpng or SDL may be linked
// into them. Checked on every symbol nm sees, defined or undefined.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "test_support.h"

namespace kestrel {
namespace {

struct Forbidden {
  std::string_view name;  // part of a demangled symbol name
  std::string_view what;
  bool at_start = false;  // only a name that begins with it
};

constexpr Forbidden kForbidden[] = {
    {"kestrel::DrawMap", "map drawing"},
    {"kestrel::FloodFill", "screen"},
    {"kestrel::ShowMouse", "mouse cursor"},
    {"kestrel::OutTextXY", "screen"},
    {"kestrel::InitGraph", "screen"},
    {"kestrel::DrawPanel", "panel"},
    {"kestrel::ReadField", "entry field"},
    {"kestrel::DrawDigi", "map markers"},
    {"kestrel::host::", "host"},
    {"kestrel::ParseScriptLine", "headless script reader"},
    {"kestrel::HeadlessLoadScript", "headless script reader"},
    {"WriteIndexedPng", "headless shots"},
    {"png_", "libpng", true},
    {"SDL_", "SDL"},
};

// The name on one line of nm's default output, e.g.
// "0000000000401136 T kestrel::LoadDigis()" or "                 U png_init_io@PNG16_0".
std::string SymbolName(const std::string& line) {
  std::size_t at = line.find_first_not_of(' ');
  if (at == 0) at = line.find(' ');  // past the address of a defined symbol
  at = line.find_first_not_of(' ', at);
  if (at == std::string::npos || at + 2 >= line.size()) return "";
  return line.substr(at + 2);  // past the type letter
}

void ExpectListToolOnly(const std::string& exe) {
  const test::RunResult nm = test::RunProgram("/usr/bin/env", {"nm", "-C", exe}, ".");
  ASSERT_EQ(nm.status, 0) << "nm -C " << exe << " failed:\n" << nm.err;

  std::string offending;
  bool reads_lists = false;
  std::istringstream lines(nm.out);
  for (std::string line; std::getline(lines, line);) {
    const std::string name = SymbolName(line);
    if (name.find("kestrel::LoadDigis") != std::string::npos) reads_lists = true;
    for (const Forbidden& forbidden : kForbidden) {
      const std::size_t at = name.find(forbidden.name);
      if (at != std::string::npos && (at == 0 || !forbidden.at_start)) {
        offending += "  " + name + "  (" + std::string(forbidden.what) + ")\n";
        break;
      }
    }
  }
  EXPECT_TRUE(reads_lists) << "nm found no kestrel::LoadDigis in " << exe
                           << "; without symbols this test proves nothing";
  EXPECT_TRUE(offending.empty()) << exe << " links what a list tool must not:\n" << offending;
}

TEST(ToolSymbolsTest, CheckLinksNoScreenHostOrImageLibraries) {
  ExpectListToolOnly(KESTREL_CHECK_EXE);
}

TEST(ToolSymbolsTest, ExportLinksNoScreenHostOrImageLibraries) {
  ExpectListToolOnly(KESTREL_EXPORT_EXE);
}

TEST(ToolSymbolsTest, ImportLinksNoScreenHostOrImageLibraries) {
  ExpectListToolOnly(KESTREL_IMPORT_EXE);
}

TEST(ToolSymbolsTest, HeardLinksNoScreenHostOrImageLibraries) {
  ExpectListToolOnly(KESTREL_HEARD_EXE);
}

TEST(ToolSymbolsTest, RouteLinksNoScreenHostOrImageLibraries) {
  ExpectListToolOnly(KESTREL_ROUTE_EXE);
}

// The chart draws through cairo, which writes its PNG files itself
// (cairo_surface_write_to_png_stream is cairo's, not libpng's).
TEST(ToolSymbolsTest, ChartLinksNoScreenHostOrImageLibraries) {
  ExpectListToolOnly(KESTREL_CHART_EXE);
}

}  // namespace
}  // namespace kestrel
