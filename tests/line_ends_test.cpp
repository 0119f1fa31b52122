// The line-end and end-of-file rules, one table for every reader of the list
// file: the text file's lines, the loader's entries, and both reading patterns
// of the queries, each seeing line n as entry n.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb_fixture.h"
#include "runtime/textfile.h"

namespace kestrel {
namespace {

using LineEndsTest = test::DigiDbTest;

// The same bytes go through four reads: ReadLine directly, LoadDigis into the table, and the two
// patterns on separately opened files, so that neither pattern moves the other's position.
TEST_F(LineEndsTest, EveryReaderSeesTheSameLines) {
  struct Case {
    const char* name;
    // A literal is split where a hex digit such as A or C follows an escape, which would otherwise
    // swallow it; the NUL case passes its length, since construction from a plain literal would
    // stop at the NUL.
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"CR alone", "A\rB\r", {"A", "B"}},
      {"LF alone is an ordinary character", "A\nB\n", {"A\nB\n"}},
      {"only one LF belongs to a CR", "A\r\n\nB\r\n", {"A", "\nB"}},
      {"CR CR LF", "A\r\r\nB", {"A", "", "B"}},
      {"Ctrl-Z after the last line end", "A\r\nB\r\n\x1a", {"A", "B"}},
      {"Ctrl-Z inside a line",
       "A\r\nB\x1a"
       "C\r\nD\r\n",
       {"A", "B"}},
      {"last line without a line end", "A\r\nB", {"A", "B"}},
      {"blank line in the middle", "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"blank line at the end", "A\r\n\r\n", {"A", ""}},
      {"empty file", "", {""}},
      {"only Ctrl-Z",
       "\x1a"
       "A\r\n",
       {""}},
      {"NUL and code page 437 bytes",
       std::string("M\x81n\0ch\xff\r\n", 9),
       {std::string("M\x81n\0ch\xff", 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDigimap(c.bytes);

    TextFile file;
    file.Open(DigiFileName, "test");
    std::vector<std::string> lines;
    do {
      // Reading comes before the Eof test, so even the empty file yields one empty line.
      lines.push_back(file.ReadLine(10000));
    } while (!file.Eof());
    file.Close();
    EXPECT_EQ(c.lines, lines);

    LoadDigis(Net(), "digimap.dat");
    // This must stop the case on a mismatch, because the loop below uses DigiCount to index
    // c.lines.
    ASSERT_EQ(static_cast<int>(c.lines.size()), Net().DigiCount);
    TextFile fields, whole_lines;
    fields.Open(DigiFileName, "test");
    whole_lines.Open(DigiFileName, "test");
    for (int n = 1; n <= Net().DigiCount; ++n) {
      const std::string& line = c.lines[static_cast<std::size_t>(n) - 1];
      // A call is at most the first seven characters; substr returns a shorter line whole, without
      // padding.
      EXPECT_EQ(line.substr(0, 7), Net().Digis[n].Call) << "entry " << n;
      EXPECT_EQ(line.substr(0, 7), ReadDigiFieldsWithExtra(fields).Fields.Call) << "entry " << n;
      EXPECT_EQ(line, ReadDigiLine(whole_lines)) << "entry " << n;
    }
    fields.Close();
    whole_lines.Close();
  }
}

}  // namespace
}  // namespace kestrel
