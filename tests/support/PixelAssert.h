// Pixel assertions for tests: one pixel, or a whole picture against an expected one.
// When pictures differ the actual one is kept as a PNG under the test output folder and
// the failure message gives its path. Pixels are 0xAARRGGBB (see raster::RgbToPixel).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "raster/Surface.h"

namespace vcl::test {

// The colour at (x, y) as GetPixel reads it; alpha is ignored on both sides.
// A point outside the surface fails.
::testing::AssertionResult PixelIs(const raster::Surface& s, int x, int y, raster::Pixel expected);
// The stored 32-bit value at (x, y) of a 32-bit surface, alpha included.
::testing::AssertionResult RawPixelIs(const raster::Surface& s, int x, int y, uint32_t expected);
// Same size, and every colour channel of every pixel within `tolerance` (alpha ignored).
// Formats may differ: pixels are compared as GetPixel reads them.
::testing::AssertionResult SurfacesEqual(const raster::Surface& actual, const raster::Surface& expected,
                                         int tolerance = 0);

// Writes the surface as <VOG_TEST_OUTPUT>/<Suite>.<Test>.png (with -2, -3... for later
// pictures of the same test) and returns the path.
std::string SaveTestPicture(const raster::Surface& s);

}  // namespace vcl::test
