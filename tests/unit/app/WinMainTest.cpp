/*
 * Checks two parts of the program's entry code: the text of the crash report and the window
 * procedure's answers to messages. Reports are built from hand-filled exception records and
 * compared as whole strings, so spacing and line ends count too. The window tests send messages
 * straight to MainWndProc without a real window and read the effects from the global game state,
 * which the fixture resets before each test.
 */
#include "app/WinMain.h"

#include "game/control/Game.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Report(const ExceptionRecord& record) {
    cCrashText text;
    FormatCrashReport(record, text);
    return std::string(text.Text(), text.Length());
}

TEST(CrashReportTest, NamesCodeAndFlagsAndListsTheParameters) {
    ExceptionRecord access;
    access.code = EXCEPTION_ACCESS_VIOLATION;
    access.flags = 0;
    access.address = 0x401A2C;
    access.numberParameters = 2;
    access.parameters[0] = 1;
    access.parameters[1] = 64;
    // The address is padded to eight hex digits, and parameters are decimal, each followed by a
    // space, which leaves one before the last line break.
    EXPECT_EQ(Report(access), "Code: EXCEPTION_ACCESS_VIOLATION\n"
                              "Flags: EXCEPTION_CONTINUABLE\n"
                              "Address: 0x00401A2C\n"
                              "Parameters(2): 1 64 \n");

    // Flags 0 and 1 have names and 2 falls to UNKNOWN, as does a code that is not in the table.
    struct Case {
        unsigned code;
        unsigned flags;
        const char* codeLine;
        const char* flagsLine;
    } cases[] = {
        {EXCEPTION_INT_DIVIDE_BY_ZERO, 1, "Code: EXCEPTION_INT_DIVIDE_BY_ZERO\n",
         "Flags: EXCEPTION_NONCONTINUABLE\n"},
        {EXCEPTION_ILLEGAL_INSTRUCTION, 2, "Code: EXCEPTION_ILLEGAL_INSTRUCTION\n",
         "Flags: UNKNOWN\n"},
        {EXCEPTION_BREAKPOINT, 0, "Code: EXCEPTION_BREAKPOINT\n", "Flags: EXCEPTION_CONTINUABLE\n"},
        {EXCEPTION_INVALID_DISPOSITION, 0, "Code: EXCEPTION_INVALID_DISPOSITION\n",
         "Flags: EXCEPTION_CONTINUABLE\n"},
        {0x12345678, 0, "Code: UNKNOWN\n", "Flags: EXCEPTION_CONTINUABLE\n"},
    };
    for (const Case& c : cases) {
        // numberParameters is not set here; the expected "Parameters(0)" relies on a new record
        // starting at zero.
        ExceptionRecord record;
        record.code = c.code;
        record.flags = c.flags;
        record.address = 0xDEADBEEF;
        EXPECT_EQ(Report(record),
                  std::string(c.codeLine) + c.flagsLine + "Address: 0xDEADBEEF\nParameters(0): \n");
    }
}

TEST(CrashReportTest, NeverReadsPastTheParameterArray) {
    ExceptionRecord record;
    record.code = EXCEPTION_ACCESS_VIOLATION;
    record.numberParameters = 1000;
    std::string report = Report(record);
    // The count is printed as given, while the list of values stops at the size of the array.
    EXPECT_NE(report.find("Parameters(1000): "), std::string::npos);
    std::size_t zeros = 0;
    // Counts the values listed, each an unset parameter printed as "0 ". The zeros of "1000" do
    // not disturb this, since a bracket follows them and not a space.
    for (std::size_t at = report.find("0 ", report.find("Parameters")); at != std::string::npos;
         at = report.find("0 ", at + 1))
        ++zeros;
    EXPECT_EQ(zeros, static_cast<std::size_t>(kMaxExceptionParameters));
}

class MainWndProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_IgnoreFocusMessages = true;
        g_FrameCounter = 0;
        g_FramesPerSecond = 0;
        g_Game.engine.fullscreen = false;
        g_Game.engine.windowedX = 0;
        g_Game.engine.windowedY = 0;
        g_Game.leftButtonDown = false;
        // Starts as true so that the test of WM_MOUSELEAVE can see it change.
        g_Game.gui.cursorShown = true;
    }
    static LRESULT Send(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return MainWndProc(nullptr, message, wParam, lParam);
    }
};

TEST_F(MainWndProcTest, FrameRateIsTwiceTheFramesOfTheLastHalfSecond) {
    g_FrameCounter = 31;
    // Only timer 1 drives the frame rate; timer 2 must leave both numbers alone. With timer 1, 31
    // frames in half a second give 62, and the counter starts again at 0.
    Send(WM_TIMER, 2);
    EXPECT_EQ(g_FramesPerSecond, 0);
    EXPECT_EQ(g_FrameCounter, 31);
    Send(WM_TIMER, 1);
    EXPECT_EQ(g_FramesPerSecond, 62);
    EXPECT_EQ(g_FrameCounter, 0);
}

TEST_F(MainWndProcTest, WindowPositionIsKeptOnlyOutsideFullScreen) {
    // Both coordinates travel in one LPARAM as 16-bit halves and must be read back as signed:
    // unsigned, -5 would become 65531. Negative positions are normal for a window partly off the
    // screen.
    Send(WM_MOVE, 0, MakeLParam(-5, 40));
    EXPECT_EQ(g_Game.engine.windowedX, -5);
    EXPECT_EQ(g_Game.engine.windowedY, 40);
    g_Game.engine.fullscreen = true;
    // A move in full screen must not overwrite the position remembered for the windowed mode.
    Send(WM_MOVE, 0, MakeLParam(100, 100));
    EXPECT_EQ(g_Game.engine.windowedX, -5);
    EXPECT_EQ(g_Game.engine.windowedY, 40);
    g_Game.engine.fullscreen = false;
}

TEST_F(MainWndProcTest, ButtonAndLeaveFlags) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(10, 20));
    EXPECT_TRUE(g_Game.leftButtonDown);
    Send(WM_LBUTTONUP, 0, MakeLParam(10, 20));
    EXPECT_FALSE(g_Game.leftButtonDown);
    Send(WM_MOUSELEAVE);
    EXPECT_FALSE(g_Game.gui.cursorShown);
}

// WM_ERASEBKGND is the exception to the zero: its answer of 1 tells Windows that the background
// needs no further erasing.
TEST_F(MainWndProcTest, BlockedKeysAndCommandsAnswerZero) {
    struct Case {
        unsigned message;
        WPARAM wParam;
        LRESULT result;
    } cases[] = {
        {WM_ERASEBKGND, 0, 1},
        {WM_KEYDOWN, VK_TAB, 0},
        {WM_SYSKEYDOWN, VK_MENU, 0},
        {WM_SYSCOMMAND, SC_SCREENSAVE, 0},
        {WM_SYSCOMMAND, SC_MONITORPOWER, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.message, c.wParam), c.result) << c.message;
}

} // namespace
