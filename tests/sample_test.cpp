// The bundled sample network: the committed file is exactly what its
// generator writes, and kestrel-check finds no error in it and no warning
// but its three deliberate islands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb_fixture.h"
#include "test_support.h"

namespace kestrel {
namespace {

class SampleTest : public test::DigiDbTest {};

TEST_F(SampleTest, CommittedFileIsWhatTheGeneratorWrites) {
  const std::string made = dir_.File("made.dat");
  const test::RunResult run = test::RunProgram(
      KESTREL_PYTHON, {std::string(KESTREL_SOURCE_DIR) + "/scripts/make_sample_network.py", made},
      dir_.Path());
  ASSERT_EQ(0, run.status) << run.out << run.err;
  const std::string committed =
      test::ReadFileBytes(std::string(KESTREL_SOURCE_DIR) + "/sample/digimap.dat");
  ASSERT_FALSE(committed.empty());
  EXPECT_TRUE(test::ReadFileBytes(made) == committed)
      << "sample/digimap.dat is not what scripts/make_sample_network.py writes";
}

TEST_F(SampleTest, CheckFindsNoErrorAndOnlyTheThreeIslands) {
  ASSERT_TRUE(test::CopySampleDigimap(dir_.Path()));
  const test::RunResult r = test::RunProgram(KESTREL_CHECK_EXE, {}, dir_.Path());
  EXPECT_EQ(0, r.status) << r.out;
  std::vector<std::string> findings;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) findings.push_back(line);
  ASSERT_EQ(4u, findings.size()) << r.out;
  // Helgoland (its line lists no links), Corsica and the Channel Islands.
  EXPECT_NE(std::string::npos, findings[0].find(": warning: DB0HEG is an island: ")) << r.out;
  EXPECT_NE(std::string::npos,
            findings[1].find(": warning: island of 4 digipeaters (TK5KBA, TK5KCA, TK5KCO, TK5KSA)"))
      << r.out;
  EXPECT_NE(std::string::npos,
            findings[2].find(": warning: island of 2 digipeaters (GB7STH, GB7STP)"))
      << r.out;
  LoadDigis(Net(), "digimap.dat");
  BuildLinks(Net(), "digimap.dat");
  EXPECT_EQ("digimap.dat: " + std::to_string(Net().DigiCount) + " digipeaters, " +
                std::to_string(Net().LinkCount) + " links, 3 warnings, 0 errors",
            findings[3]);
}

}  // namespace
}  // namespace kestrel
