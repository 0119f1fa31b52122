// Comparing a shot with its reference image (see reference_image.h).
#include "reference_image.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace kestrel::test {

namespace fs = std::filesystem;

namespace {

// Colour numbers of the diff picture, taken from the shot's own palette.
constexpr std::uint8_t DiffMarked = 12;  // light red: the pixel differs
constexpr std::uint8_t DiffWhite = 7;    // light grey: reference pixel white (lines, texts)
constexpr std::uint8_t DiffDimmed = 8;   // dark grey: reference pixel of another colour
constexpr std::uint8_t DiffGround = 0;   // black: reference pixel black

// The dimmed reference pixel the diff picture shows where nothing differs.
std::uint8_t Dimmed(std::uint8_t colour) {
  // Colours 0, 15 and 3 become 0, 7 and 8. A matching pixel therefore never gets 12, the colour
  // that marks a difference.
  return colour == 0 ? DiffGround : colour == 15 ? DiffWhite : DiffDimmed;
}

std::string ReferencePath(const std::string& name) {
  return std::string(KESTREL_SOURCE_DIR) + "/tests/images/" + name + ".png";
}

// Only the exact value 1 asks for an update. With the variable unset, empty or set to something
// like "true", the images are compared as usual.
bool UpdateRequested() {
  const char* value = std::getenv("KESTREL_UPDATE_IMAGES");
  return value != nullptr && std::string(value) == "1";
}

// The size has to be compared too: a 2x8 and a 4x4 image can hold the same run of indices. Equal
// indices under different palettes also count as a mismatch.
bool SameImage(const IndexedImage& a, const IndexedImage& b) {
  return a.width == b.width && a.height == b.height && a.palette == b.palette &&
         a.pixels == b.pixels;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const IndexedImage& image) {
  // libpng's simplified API needs the structure zeroed before the version is set.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  // The palette holds three bytes per colour, so 48 bytes make 16 entries.
  png.colormap_entries = static_cast<png_uint_32>(image.palette.size() / 3);
  // The second 0 is the row stride and means rows without padding, so the pixels must hold width
  // times height one-byte indices.
  const bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0,
                                          image.palette.data()) != 0;
  png_image_free(&png);
  return ok;
}

::testing::AssertionResult MatchesReferenceImage(const std::string& name,
                                                 const IndexedImage& actual) {
  // This comes before the update branch, so a failed shot can't overwrite a reference.
  if (!actual.ok) return ::testing::AssertionFailure() << name << ": no shot to compare";
  const std::string reference_path = ReferencePath(name);
  const IndexedImage reference = ReadIndexedPng(reference_path);

  if (UpdateRequested()) {
    // An identical reference is left untouched and not printed; a missing or unreadable one goes
    // on to be written.
    if (reference.ok && SameImage(reference, actual)) return ::testing::AssertionSuccess();
    if (!WriteIndexedPng(reference_path, actual))
      return ::testing::AssertionFailure() << "cannot write " << reference_path;
    std::printf("reference image changed: tests/images/%s.png\n", name.c_str());
    return ::testing::AssertionSuccess();
  }

  if (!reference.ok) {
    return ::testing::AssertionFailure()
           << "no reference image " << reference_path
           << " (run with KESTREL_UPDATE_IMAGES=1 to write it, then look at it)";
  }
  const fs::path out_dir = fs::path(KESTREL_TEST_OUTPUT_DIR) / "image-mismatches";
  const std::string actual_path = (out_dir / (name + ".actual.png")).string();
  const std::string diff_path = (out_dir / (name + ".diff.png")).string();
  // With an error code, a failed removal or folder creation doesn't throw and leaves the verdict
  // as it is.
  std::error_code ignored;
  if (SameImage(reference, actual)) {
    // Pictures of an earlier mismatch would only mislead now.
    fs::remove(actual_path, ignored);
    fs::remove(diff_path, ignored);
    return ::testing::AssertionSuccess();
  }
  fs::create_directories(out_dir, ignored);
  WriteIndexedPng(actual_path, actual);

  std::ostringstream report;
  report << name << " differs from " << reference_path << ": ";
  // The pixel loop uses one index for both images, which works only when their sizes agree.
  if (reference.width != actual.width || reference.height != actual.height) {
    report << "size " << actual.width << "x" << actual.height << ", reference "
           << reference.width << "x" << reference.height;
  } else {
    // The copy supplies the size and palette; the loop then replaces every index.
    IndexedImage diff = reference;
    long differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < actual.height; ++y) {
      for (int x = 0; x < actual.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * actual.width + x;
        if (reference.pixels[i] != actual.pixels[i]) {
          // The count is still 0 only at the first difference, which is the leftmost one in the
          // topmost differing row.
          if (differing++ == 0) {
            first_x = x;
            first_y = y;
          }
          diff.pixels[i] = DiffMarked;
        } else {
          diff.pixels[i] = Dimmed(reference.pixels[i]);
        }
      }
    }
    WriteIndexedPng(diff_path, diff);
    // Size and pixels agree here, yet SameImage failed, which leaves the palette.
    if (differing == 0) {
      report << "same pixels, different palette";
    } else {
      // The int{} conversions print colour numbers, where a std::uint8_t would come out as a
      // character.
      report << differing << " pixels differ, the first at (" << first_x << ", " << first_y
             << "): colour " << int{actual.pixels[first_y * actual.width + first_x]}
             << ", reference " << int{reference.pixels[first_y * actual.width + first_x]}
             << "; see " << diff_path;
    }
  }
  report << "; the shot is " << actual_path;
  return ::testing::AssertionFailure() << report.str();
}

}  // namespace kestrel::test
