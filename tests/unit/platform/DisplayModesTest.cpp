/*
 * Checks how the list of display modes is built from the modes a monitor reports and the size of
 * the desktop. Each result is turned into one string by Describe, so a single comparison covers
 * the order, the number and every field of the modes. A last test makes sure that two modes are
 * equal only if all their fields are.
 */
#include "platform/DisplayModes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes a mode as 800x600x16@0v, where the v marks a virtual one. Each mode ends with a space, so
// the expected strings do too.
std::string Describe(const std::vector<DisplayMode>& modes) {
    std::ostringstream out;
    for (const DisplayMode& m : modes) {
        out << m.width << "x" << m.height << "x" << m.bitsPerPixel << "@" << m.refreshRate
            << (m.isVirtual ? "v" : "") << " ";
    }
    return out.str();
}

TEST(DisplayModeList, OffersTheThreeSizesAndVirtualModesForMissingOnes) {
    struct Case {
        const char* name;
        std::vector<DisplayMode> real;
        int desktopWidth;
        int desktopHeight;
        const char* expected;
    };
    // Real modes come first in their given order, with 24 bits listed as 32. An offered size
    // without any real mode then gets a virtual 16-bit and 32-bit mode at rate 0, provided it fits
    // the desktop. In the first case 1024x768 is real in one depth, which is enough to get no
    // virtual modes.
    const Case cases[] = {
        {"virtual X server: one 24-bit desktop mode",
         {{1024, 768, 24, 0}},
         1024,
         768,
         "1024x768x32@0 640x480x16@0v 640x480x32@0v 800x600x16@0v 800x600x32@0v "},
        {"real monitor: other sizes dropped, order and rates kept, nothing virtual",
         {{1280, 1024, 32, 60},
          {1024, 768, 32, 60},
          {800, 600, 32, 60},
          {800, 600, 32, 75},
          {800, 600, 16, 60},
          {640, 480, 32, 100},
          {1024, 768, 24, 85}},
         1280,
         1024,
         "1024x768x32@60 800x600x32@60 800x600x32@75 800x600x16@60 640x480x32@100 "
         "1024x768x32@85 "},
        {"small desktop: only the sizes that fit are added",
         {{800, 600, 24, 60}},
         800,
         600,
         "800x600x32@60 640x480x16@0v 640x480x32@0v "},
        {"no modes at all, tiny desktop", {}, 320, 200, ""},
        {"no real mode of an offered size",
         {{1920, 1080, 32, 60}},
         1920,
         1080,
         "640x480x16@0v 640x480x32@0v 800x600x16@0v 800x600x32@0v 1024x768x16@0v "
         "1024x768x32@0v "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(BuildDisplayModeList(c.real, c.desktopWidth, c.desktopHeight)),
                  c.expected)
            << c.name;
}

TEST(DisplayModeList, SameDisplayModeComparesEveryField) {
    // Each comparison below that expects a difference changes exactly one field of this mode.
    const DisplayMode base{800, 600, 32, 60, false};
    EXPECT_TRUE(SameDisplayMode(base, DisplayMode{800, 600, 32, 60, false}));
    EXPECT_FALSE(SameDisplayMode(base, DisplayMode{801, 600, 32, 60, false}));
    EXPECT_FALSE(SameDisplayMode(base, DisplayMode{800, 601, 32, 60, false}));
    EXPECT_FALSE(SameDisplayMode(base, DisplayMode{800, 600, 16, 60, false}));
    EXPECT_FALSE(SameDisplayMode(base, DisplayMode{800, 600, 32, 75, false}));
    EXPECT_FALSE(SameDisplayMode(base, DisplayMode{800, 600, 32, 60, true}));
}

} // namespace
