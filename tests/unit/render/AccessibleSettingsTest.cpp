/*
 * Checks how cAccessibleSettings narrows the modes a display offers down to one list, and how
 * SetResolution picks from that list. Each test scripts a cFakeDisplay with modes, builds the list
 * from it and compares count, content and order through ExpectList. The fake also keeps score:
 * test switches appear in tested, real mode changes in changed. Modes to be refused have to be set
 * before the list is constructed, because construction is when they are tried.
 */
#include "render/AccessibleSettings.h"
#include "support/FakeDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Listed {
    int width, height, bits, rate;
};

// Order counts as well as content. The ASSERT on the count leaves this helper before a shorter
// list could be indexed past its end.
void ExpectList(const cAccessibleSettings& list, const std::vector<Listed>& expected) {
    ASSERT_EQ(list.GetCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DisplayMode& mode = list.GetModes()[i];
        EXPECT_EQ(mode.width, expected[i].width) << "entry " << i;
        EXPECT_EQ(mode.height, expected[i].height) << "entry " << i;
        EXPECT_EQ(mode.bitsPerPixel, expected[i].bits) << "entry " << i;
        EXPECT_EQ(mode.refreshRate, expected[i].rate) << "entry " << i;
    }
}

TEST(AccessibleSettingsTest, KeepsOneEntryPerSizeAndDepthAtTheHighestAcceptedRate) {
    // The winning 85 is neither the first nor the last mode offered, so simply keeping either end
    // would fail.
    cFakeDisplay display({Mode(800, 600, 32, 60), Mode(800, 600, 32, 75), Mode(800, 600, 32, 85),
                          Mode(800, 600, 32, 72)});
    cAccessibleSettings list(display);
    ExpectList(list, {{800, 600, 32, 85}});
}

TEST(AccessibleSettingsTest, ListsOnlyTheGameSizesDepthsAndRates) {
    cFakeDisplay display({
        Mode(640, 480, 16, 100),                        // too fast
        Mode(1280, 1024, 32, 60),                       // not a game size
        Mode(1024, 768, 24, 60),                        // not a game depth
        Mode(640, 480, 16, 1),                          // the adapter's default rate ...
        Mode(1024, 768, 32, 0), Mode(640, 480, 16, 59), // too slow
        Mode(640, 480, 16, 60),                         // ... gives way to a real rate
        Mode(1024, 768, 32, 86),                        // too fast
        Mode(800, 600, 16, 85), Mode(640, 480, 32, 0),
        Mode(640, 480, 32, 1), // 1 counts as higher than 0
    });
    cAccessibleSettings list(display);
    // Entries stand in order of first acceptance: 640x480x16 enters at rate 1 and keeps the front
    // place when 60 replaces that rate.
    ExpectList(list,
               {{640, 480, 16, 60}, {1024, 768, 32, 0}, {800, 600, 16, 85}, {640, 480, 32, 1}});
}

TEST(AccessibleSettingsTest, TestSwitchIsTriedLastAndARefusedModeIsSkipped) {
    cFakeDisplay display({Mode(800, 600, 32, 60), Mode(800, 600, 32, 75), Mode(1280, 1024, 32, 60),
                          Mode(640, 480, 24, 60)});
    display.refuse = {Mode(800, 600, 32, 75)};
    cAccessibleSettings list(display);
    ExpectList(list, {{800, 600, 32, 60}});
    // Only the two modes that passed every other rule were test-switched.
    ASSERT_EQ(display.tested.size(), 2u);
    // The 75 Hz mode reached the test switch and was refused, so the entry stays at the 60 Hz
    // accepted before it.
    EXPECT_EQ(display.tested[1].refreshRate, 75);
}

TEST(AccessibleSettingsTest, EmptyWhenTheDisplayOffersNothingUsable) {
    cFakeDisplay display({Mode(1280, 1024, 32, 60)});
    cAccessibleSettings list(display);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.SetResolution(800, 600, 32));
    EXPECT_TRUE(display.changed.empty());
}

TEST(AccessibleSettingsTest, SetResolutionNeedsExactlyAListedSizeAndDepth) {
    cFakeDisplay display({Mode(800, 600, 16, 60), Mode(800, 600, 32, 75)});
    cAccessibleSettings list(display);
    EXPECT_FALSE(list.SetResolution(800, 600, 24));
    EXPECT_FALSE(list.SetResolution(1024, 768, 32));
    EXPECT_TRUE(display.changed.empty());

    EXPECT_TRUE(list.SetResolution(800, 600, 32));
    ASSERT_EQ(display.changed.size(), 1u);
    EXPECT_EQ(display.changed[0].bitsPerPixel, 32);
    // The caller names no refresh rate; the one stored in the list entry is used.
    EXPECT_EQ(display.changed[0].refreshRate, 75);
}

} // namespace
