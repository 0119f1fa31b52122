// The one call look-up of kestrel-route and kestrel-chart: the ends in the
// order given, the digipeaters of --avoid once each and in the set the route
// search keeps off, and the mistakes named with the option that made them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "digidb/capacities.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/outofservice.h"
#include "query_fixture.h"
#include "test_support.h"
#include "tools/common/calls.h"

namespace kestrel::test {
namespace {

class CallLookUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // DB0B stands on lines 2 and 5: a call listed twice is its last line.
    ASSERT_TRUE(
        WriteFileBytes(dir_.File("digimap.dat"),
                       DigiLine("DB0A", "JO50AA", "DB0B") + DigiLine("DB0B", "JO51AA", "DB0C") +
                           DigiLine("DB0C", "JO52AA", "DB0D") + DigiLine("DB0D", "JO53AA", "") +
                           DigiLine("DB0B", "JO54AA", "") + DigiLine("DB0Z", "JO55AA", "")));
    LoadDigis(*net_, dir_.File("digimap.dat"));
    BuildLinks(*net_, dir_.File("digimap.dat"));
    ASSERT_EQ(net_->DigiCount, 6);
  }
  const Network& Net() const { return *net_; }

 private:
  TempDir dir_;
  std::unique_ptr<Network> net_ = std::make_unique<Network>();
};

TEST_F(CallLookUp, EndsInTheOrderGiven) {
  const RequestDigis forth = LookUpRequest(Net(), {"db0a", "DB0D"}, "", {});
  EXPECT_EQ(forth.Error, "");
  EXPECT_EQ(forth.Ends, (std::vector<int>{1, 4}));
  EXPECT_EQ(LookUpRequest(Net(), {"DB0D", "DB0A"}, "", {}).Ends, (std::vector<int>{4, 1}));
  EXPECT_EQ(LookUpRequest(Net(), {"DB0C"}, "--around", {}).Ends, (std::vector<int>{3}));
  // The last of two lines with one call.
  EXPECT_EQ(LookUpRequest(Net(), {"DB0A", "DB0B"}, "", {}).Ends, (std::vector<int>{1, 5}));
}

TEST_F(CallLookUp, EachAvoidedDigipeaterOnceInTheOrderFirstGiven) {
  const RequestDigis r =
      LookUpRequest(Net(), {"DB0A", "DB0D"}, "", {"DB0C", "db0z", "DB0C", "DB0Z"});
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.Avoided, (std::vector<int>{3, 6}));
  EXPECT_EQ(DigisOutOfService(Net(), r.Out), (std::vector<std::int16_t>{3, 6}));
}

// Entries past either end, the list's or the set's, are in service.
TEST_F(CallLookUp, TheNumbersOutOfServiceEndWithTheListAndWithTheSet) {
  OutOfService out;
  EXPECT_TRUE(DigisOutOfService(Net(), out).empty());
  out.Digis = {false, true, false, true};
  EXPECT_EQ(DigisOutOfService(Net(), out), (std::vector<std::int16_t>{1, 3}));
  SetDigiOutOfService(out, 6, true);
  SetDigiOutOfService(out, 7, true);
  SetDigiOutOfService(out, MaxDigis, true);
  EXPECT_EQ(DigisOutOfService(Net(), out), (std::vector<std::int16_t>{1, 3, 6}));
}

TEST_F(CallLookUp, AvoidingTheLastDigipeaterOfTheListTakesItOut) {
  const RequestDigis r = LookUpRequest(Net(), {"DB0A", "DB0D"}, "", {"DB0Z"});
  EXPECT_EQ(r.Error, "");
  EXPECT_TRUE(IsDigiOutOfService(r.Out, 6));
  for (std::int16_t n = 1; n <= 5; ++n) EXPECT_FALSE(IsDigiOutOfService(r.Out, n)) << n;
}

TEST_F(CallLookUp, MistakesAreNamedWithTheirOption) {
  const struct {
    std::vector<std::string> ends;
    const char* option;
    std::vector<std::string> avoid;
    const char* error;
  } cases[] = {
      {{"DB0A", "DB0Q"}, "", {}, "DB0Q? no digipeater has this call; did you mean "},
      {{"DB0A", "DB0Q"}, "--route", {}, "--route: DB0Q? no digipeater has this call"},
      {{"DB0A", "db0a"}, "", {}, "DB0A and db0a name the same digipeater: a route needs two"},
      {{"DB0A", "DB0D"}, "", {"DB0Q"}, "--avoid: DB0Q? no digipeater has this call"},
      {{"DB0A", "DB0D"},
       "",
       {"DB0C", "db0d"},
       "--avoid: db0d is an end of the route, not a digipeater on the way"},
      {{"DB0C"}, "--around", {"DB0C"}, "--avoid: DB0C is an end of the route"},
  };
  for (const auto& c : cases) {
    const RequestDigis r = LookUpRequest(Net(), c.ends, c.option, c.avoid);
    EXPECT_EQ(r.Error.rfind(c.error, 0), 0u) << c.error << "\n" << r.Error;
  }
}

}  // namespace
}  // namespace kestrel::test
