/*
 * Exercises the window message queue, dispatch to windows that do not exist, and the packing of
 * two signed words into one parameter. No window is created: a fake handle is posted and compared.
 * The tests share one queue, so leftovers are drained before order or content is checked.
 */
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The address of a static is non-null and the same on every call, which is all the comparisons
// need.
WindowHandle FakeWindow() {
    static int dummy;
    return reinterpret_cast<WindowHandle>(&dummy);
}

std::vector<unsigned> Drain() {
    std::vector<unsigned> ids;
    WindowMessage m;
    while (PeekWindowMessage(&m))
        ids.push_back(m.message);
    return ids;
}

TEST(MessageQueue, PostedMessagesComeInOrderAndQuitOnlyOnceTheQueueIsEmpty) {
    Drain();
    PostWindowMessage(FakeWindow(), WM_KEYDOWN, VK_SPACE, 1);
    // Posted second but expected last: quit waits behind the later WM_CHAR, then comes out once
    // with the exit code in wParam.
    PostQuitMessage(3);
    PostWindowMessage(FakeWindow(), WM_CHAR, ' ', 1);

    WindowMessage m;
    ASSERT_TRUE(PeekWindowMessage(&m));
    EXPECT_EQ(m.window, FakeWindow());
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, WPARAM(VK_SPACE));
    EXPECT_EQ(m.lParam, 1);
    ASSERT_TRUE(PeekWindowMessage(&m));
    EXPECT_EQ(m.message, WM_CHAR);
    ASSERT_TRUE(PeekWindowMessage(&m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(m.window, nullptr);
    EXPECT_FALSE(PeekWindowMessage(&m));
}

TEST(MessageQueue, FocusMessagesOfTheStartAreDropped) {
    Drain();
    PostWindowMessage(FakeWindow(), WM_ACTIVATE, WA_ACTIVE, 0);
    PostWindowMessage(FakeWindow(), WM_SETFOCUS, 0, 0);
    PostWindowMessage(FakeWindow(), WM_MOUSEMOVE, 0, MakeLParam(1, 2));
    PostWindowMessage(FakeWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    PostWindowMessage(FakeWindow(), WM_KILLFOCUS, 0, 0);
    PostWindowMessage(FakeWindow(), WM_TIMER, 1, 0);
    DiscardFocusMessages();
    EXPECT_EQ(Drain(), (std::vector<unsigned>{WM_MOUSEMOVE, WM_TIMER}));
}

TEST(MessageQueue, MessagesForAWindowThatDoesNotExistGoNowhere) {
    EXPECT_EQ(DispatchWindowMessage(WindowMessage{FakeWindow(), WM_CLOSE, 0, 0}), 0);
    EXPECT_EQ(DispatchWindowMessage(WindowMessage{nullptr, WM_QUIT, 0, 0}), 0);
    EXPECT_EQ(DefaultWindowProc(FakeWindow(), WM_CLOSE, 0, 0), 0);
    // Timers and leave tracking need a real window.
    EXPECT_EQ(SetWindowTimer(FakeWindow(), 1, 500), 0u);
    TrackMouseLeave(FakeWindow());
    EXPECT_TRUE(Drain().empty());
}

TEST(MessageParameters, PackAndUnpackSignedWords) {
    struct Case {
        int low;
        int high;
    };
    // For {-1, -2} the words are 0xFFFF and 0xFFFE: the unsigned readers give 65535 and 65534, the
    // signed ones the original pair.
    const Case cases[] = {{0, 0}, {640, 480}, {-1, -2}, {32767, -32768}, {-32768, 32767}};
    for (const Case& c : cases) {
        const LPARAM l = MakeLParam(c.low, c.high);
        EXPECT_EQ(SignedLowWord(l), c.low);
        EXPECT_EQ(SignedHighWord(l), c.high);
        EXPECT_EQ(LowWord(l), static_cast<unsigned>(c.low & 0xFFFF));
        EXPECT_EQ(HighWord(l), static_cast<unsigned>(c.high & 0xFFFF));
    }
    // The wheel's wParam: flags in the low word, the delta in the high one.
    const WPARAM wheel = static_cast<WPARAM>(MakeLParam(MK_SHIFT, -120));
    EXPECT_EQ(LowWord(wheel), MK_SHIFT);
    // -120 is stored as 0xFF88, which read unsigned would be 65416.
    EXPECT_EQ(SignedHighWord(wheel), -120);
}

} // namespace
