// The band table: each band holds both of its edges and nothing just beyond
// them, and what is no number has no frequency.
#include "digidb/bands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kestrel::test {
namespace {

// Checks BandOf against the table it should agree with and against hand-written fields. BandOf
// takes text, so Mhz turns the table's numbers into fields with three decimals.
std::string Mhz(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", mhz);
  return text;
}

TEST(BandsTest, EveryBandHoldsBothEdgesAndNothingJustBeyond) {
  // The expected rank is the band's place in AmateurBands, counted from 0.
  int rank = 0;
  for (const BandRange& band : AmateurBands()) {
    SCOPED_TRACE(band.Name);
    for (double inside : {band.LowMhz, band.HighMhz, (band.LowMhz + band.HighMhz) / 2}) {
      const Band b = BandOf(Mhz(inside));
      EXPECT_EQ(b.Name, band.Name) << Mhz(inside);
      EXPECT_EQ(b.Rank, rank) << Mhz(inside);
    }
    // A step of 0.001 is the smallest that three decimals can show. Only the band's own name is
    // ruled out, so a neighbouring band may begin there.
    for (double outside : {band.LowMhz - 0.001, band.HighMhz + 0.001}) {
      EXPECT_NE(BandOf(Mhz(outside)).Name, band.Name) << Mhz(outside);
    }
    ++rank;
  }
}

TEST(BandsTest, TheEdgesAListWritesAndWhatIsNoFrequency) {
  const struct {
    const char* field;
    const char* name;
  } cases[] = {
      {" 144.000", "2 m"},   {"148.000 ", "2 m"},         {" 148.001", "other frequencies"},
      {"420.000", "70 cm"},  {"450.000", "70 cm"},        {"450.001", "other frequencies"},
      {"1240.000", "23 cm"}, {"1300.000", "23 cm"},       {"  ", "no frequency"},
      {"", "no frequency"},  {"438,300", "no frequency"}, {"-145.000", "no frequency"},
  };
  for (const auto& c : cases) EXPECT_EQ(BandOf(c.field).Name, c.name) << "\"" << c.field << "\"";
  // A field without a frequency must rank behind a readable one.
  EXPECT_GT(BandOf("").Rank, BandOf("1.000").Rank);
}

}  // namespace
}  // namespace kestrel::test
