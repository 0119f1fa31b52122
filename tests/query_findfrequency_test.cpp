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
    "DB0F    JO63MM   3  438.3\r\n";                        // 6: the line ends inside the field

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

// The file is read again: a line that ends in front of its frequency field
// has none, and the next line's field is still its own; nothing behind a
// Ctrl-Z is read.
TEST_F(FindFrequencyTest, LinesEndingEarlyKeepTheirNeighboursFieldsApart) {
  LoadNetwork(Network);
  ReplaceFile(std::string("DB0A\r\n") +            // 1: ends in the call
              "DB0B    JN63MM   3  438.300\r\n" +  // 2
              "DB0C    JN07\r\n" +                 // 3: ends in the locator
              "DB0D    JN67MM   3\r\n" +           // 4: ends in the kind
              "DB0E    JO03MM   3  438.300\x1a" +  // 5, then a Ctrl-Z
              "DB0F    JO63MM   3  438.300\r\n");  // 6: behind it
  Type("438.300");
  FindDigisByFrequency();
  std::vector<std::int16_t> marked;
  for (std::int16_t n = 1; n <= 6; ++n) {
    if (Marked(n)) marked.push_back(n);
  }
  EXPECT_EQ((std::vector<std::int16_t>{2, 5}), marked);
}

TEST_F(FindFrequencyTest, LastMatchIsShownInTheNumberField) {
  MarkedAfter("438.300");
  const int x1 = 560, y1 = 444, x2 = 599, y2 = 451;
  EXPECT_EQ(FontTextMask(x1, y1, x2, y2, y1, {{560, "3"}}), TextMask(x1, y1, x2, y2));
}

}  // namespace
}  // namespace kestrel::test
