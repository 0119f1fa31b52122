// F5: the frequency search, an exact match of the eight-character field.
#include "queries/findfrequency.h"
#include "query_fixture.h"

namespace kestrel::test {
namespace {

const std::string Network =
    DigiLine("DB0A", "JN03MM", "", "", " 3", " 438.300") +  // 1
    DigiLine("DB0B", "JN63MM", "", "", " 2", " 438.3  ") +  // 2
    DigiLine("DB0C", "JN07MM", "", "", " 0", " 438.300") +  // 3
    DigiLine("DB0D", "JN67MM", "", "", " 3", "438.300 ") +  // 4: no leading blank
    DigiLine("DB0E", "JO03MM", "", "", " 3", " 438.30 ") +  // 5
    "DB0F    JO63MM   3  438.3\r\n";                       // 6: the line ends inside the field

class FindFrequencyTest : public QueryScreen {
 protected:
  std::vector<std::int16_t> MarkedAfter(const std::string& typed) {
    LoadNetwork(Network);
    Type(typed);
    FindDigisByFrequency();
    std::vector<std::int16_t> marked;
    for (std::int16_t n = 1; n <= 6; ++n) {
      if (Marked(n)) marked.push_back(n);
    }
    return marked;
  }
};

TEST_F(FindFrequencyTest, OnlyTheExactFieldMatches) {
  struct Case {
    const char* typed;
    std::vector<std::int16_t> marked;
  };
  for (const Case& c : {Case{"438.300", {1, 3}}, Case{"438.3", {2}}, Case{"438.30", {5}},
                        Case{"438.30 ", {5}}, Case{"438.3000", {1, 3}}, Case{"145.000", {}}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.marked, MarkedAfter(c.typed));
    ExpectStatusLine({});
    Restart();
  }
}

TEST_F(FindFrequencyTest, LastMatchIsShownInTheNumberField) {
  MarkedAfter("438.300");
  const int x1 = 560, y1 = 444, x2 = 599, y2 = 451;
  EXPECT_EQ(FontTextMask(x1, y1, x2, y2, y1, {{560, "3"}}), TextMask(x1, y1, x2, y2));
}

}  // namespace
}  // namespace kestrel::test
