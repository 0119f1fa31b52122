// Comparing a shot with its reference image in tests/images/, pixel for pixel.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace kestrel::test {

// Success when `actual` has the size, palette and every palette index of
// tests/images/NAME.png. On a mismatch it writes NAME.actual.png and
// NAME.diff.png (differing pixels in light red over a dimmed copy of the
// reference) into the build folder and reports the number of differing pixels
// and the first of them; a match removes such files of an earlier run. With
// KESTREL_UPDATE_IMAGES=1 in the environment it rewrites the reference
// instead, prints its name when it changed, and succeeds.
::testing::AssertionResult MatchesReferenceImage(const std::string& name,
                                                 const IndexedImage& actual);

// Writes `image` as an 8-bit palette PNG; false on failure.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image);

}  // namespace kestrel::test
