// Fuzz target: the three queries that read digimap.dat again (F4, F5 and a
// map click) on a network loaded from the input, with the file changed
// between the steps: new bytes, removed, a FIFO, a link to /dev/zero or a
// folder. A query either answers or stops with a file failure at the open;
// it never blocks, never reads forever and never breaks the screen.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "fuzz_support.h"
#include "map/view.h"
#include "machine/graphics.h"
#include "hosts/host_headless.h"
#include "machine/keyboard.h"
#include "runtime/textfile.h"
#include "program_end.h"
#include "queries/findcall.h"
#include "queries/findfrequency.h"
#include "queries/identify.h"
#include "screen/layout.h"

namespace {

using namespace kestrel;

// Takes bytes from the front of the input.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string Bytes(std::size_t count) {
    count = std::min(count, size);
    std::string text(reinterpret_cast<const char*>(data), count);
    data += count;
    size -= count;
    return text;
  }
};

// Replaces digimap.dat by the kind `choice` names; returns the error numbers
// a reader may then meet at the open (0: none expected).
int ChangeFile(std::uint8_t choice, Input& in) {
  if (choice % 6 == 5) return -1;  // left as it is
  std::error_code ignored;
  std::filesystem::remove_all(DigiFileName, ignored);
  switch (choice % 6) {
    case 0: {
      const std::string bytes = in.Bytes(in.Byte() * 4u);
      fuzz::WriteDigimap(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      return 0;
    }
    case 1:
      return ENOENT;
    case 2:
      if (::mkfifo(DigiFileName.c_str(), 0644) != 0) fuzz::Broken("mkfifo");
      return EINVAL;
    case 3:
      if (::symlink("/dev/zero", DigiFileName.c_str()) != 0) fuzz::Broken("symlink");
      return EINVAL;
    default:
      std::filesystem::create_directory(DigiFileName);
      return EISDIR;
  }
}

void Type(const std::string& text) {
  for (char ch : text) {
    if (ch != 13) PushKeyCode(static_cast<std::uint8_t>(ch));
  }
  PushKeyCode(13);
}

void RunQuery(Input& in) {
  switch (in.Byte() % 3) {
    case 0:
      Type(in.Bytes(in.Byte() % 12));
      FindDigiByCall();
      break;
    case 1:
      Type(in.Bytes(in.Byte() % 12));
      FindDigisByFrequency();
      break;
    default: {
      const auto x = static_cast<std::int16_t>(in.Byte() * 2);
      const auto y = static_cast<std::int16_t>(in.Byte() * 2);
      IdentifyDigiByClick(x, y);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  fuzz::ScratchDir scratch;
  std::error_code ignored;
  std::filesystem::remove_all(DigiFileName, ignored);
  const std::string first = in.Bytes(in.Byte() * 8u);
  fuzz::WriteDigimap(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
  HeadlessReset();
  OpenGraphics();
  if (!GraphicsOpen()) fuzz::Broken("no screen");
  SetView(ViewRowForKey('0'));
  try {
    LoadDigis();
    BuildLinks();
    int expected = 0;
    for (int step = 0; step < 3 && in.size > 0; ++step) {
      const int now = ChangeFile(in.Byte(), in);
      if (now >= 0) expected = now;
      try {
        RunQuery(in);
      } catch (const FileError& failure) {
        // Only a file of another kind than a regular one fails, and at its open.
        FUZZ_CHECK(failure.Code == expected);
        FUZZ_CHECK(failure.Place.find("(opening ") != std::string::npos);
      } catch (const test::ProgramEnd&) {
        // The query asked for more input than was queued: the script ended.
      }
      ClearKeyboardBuffer();
    }
  } catch (const FileError&) {
    // The first bytes cannot fail to load: they are a regular file.
    fuzz::Broken("the loader failed on a regular file");
  }
  CloseGraph();
  DigiCount = 0;
  LinkCount = 0;
  HeadlessReset();
  return 0;
}
