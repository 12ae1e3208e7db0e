/*
 * Checks cLog against the bytes it leaves on disk. A finished log is a start line with a time, the
 * printed text and a stop line with a time; the stop line is written on destruction, so most tests
 * close the log in an inner scope and then take the middle part with Body. The others read while
 * the log is open, to show that text arrives at once, that the descriptor appends and that a
 * second log on the same path stays closed.
 */
#include "app/Log.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <unistd.h>

namespace {

// True when text starts with prefix followed by asctime's form: weekday,
// month, day, time and year in 24 characters, then its own "\n".
bool StartsWithTimeLine(const std::string& text, const std::string& prefix) {
    // "a" stands for a letter, "d" for a digit and "_" for a digit or the blank that pads a
    // one-digit day; other characters must match exactly.
    const std::string form = "aaa aaa _d dd:dd:dd dddd\n";
    // The length test keeps the loop below from indexing past the end of a cut-off line.
    if (text.compare(0, prefix.size(), prefix) != 0 || text.size() < prefix.size() + form.size())
        return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // The character tests are undefined for negative values, which a plain char may hold.
        unsigned char c = static_cast<unsigned char>(text[prefix.size() + i]);
        bool ok = form[i] == 'a'   ? std::isalpha(c) != 0
                  : form[i] == 'd' ? std::isdigit(c) != 0
                  : form[i] == '_' ? c == ' ' || std::isdigit(c) != 0
                                   : c == static_cast<unsigned char>(form[i]);
        if (!ok)
            return false;
    }
    return true;
}

// 24 characters of time plus the line end.
const std::size_t kTimeLineLength = 25;
const std::string kStart = "LOG: Log started at ";
const std::string kStop = "LOG: Log stoped at ";

// The text between the start and stop lines of a finished log.
std::string Body(const std::string& log) {
    EXPECT_TRUE(StartsWithTimeLine(log, kStart)) << log;
    // Searched from the end, so that the last stop line counts even if the text contains the same
    // words.
    std::size_t stop = log.rfind(kStop);
    EXPECT_NE(stop, std::string::npos) << log;
    // A stop line beginning before offset 45 (20 for the prefix, 25 for the time) would make the
    // length passed to substr wrap around.
    if (stop == std::string::npos || stop < kStart.size() + kTimeLineLength)
        return "";
    EXPECT_TRUE(StartsWithTimeLine(log.substr(stop), kStop)) << log;
    // Nothing may follow the stop line.
    EXPECT_EQ(log.size(), stop + kStop.size() + kTimeLineLength) << log;
    std::size_t from = kStart.size() + kTimeLineLength;
    return log.substr(from, stop - from);
}

} // namespace

TEST(Log, WritesStartLineTextAndStopLineInOrder) {
    TempDirectory dir;
    std::string path = dir.File("glimbar.log");
    {
        cLog log(path.c_str());
        log.Print("MAIN: WinMain started - ok\n");
        log.Print("Enum current display settings... ");
        log.Print("Ok\n");
        log.Print("MAIN: Free Game Data - ok\n");
    }
    EXPECT_EQ(Body(TempDirectory::ReadFile(path)), "MAIN: WinMain started - ok\n"
                                                   "Enum current display settings... Ok\n"
                                                   "MAIN: Free Game Data - ok\n");
}

TEST(Log, DropsCaretPairsAndCutsLongText) {
    struct Case {
        std::string text;
        std::string written;
    };
    // A caret is dropped together with the character after it, and one at the end goes alone. Text
    // is cut to 1023 characters first: 1020 "y" and "^1zzzz" make 1026, the cut leaves "^1z" at
    // the end, and dropping the pair leaves a single "z".
    const Case cases[] = {
        {"a^1b^2c", "abc"},
        {"^^x", "x"},
        {"abc^", "abc"},
        {"^", ""},
        {"", ""},
        {"plain 100%", "plain 100%"},
        {std::string(1500, 'x'), std::string(1023, 'x')},
        // The cut comes before the carets are dropped.
        {std::string(1020, 'y') + "^1zzzz", std::string(1020, 'y') + "z"},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        std::string path = dir.File("glimbar.log");
        {
            cLog log(path.c_str());
            // Passed as an argument, so the percent sign in a case is not taken for a format.
            log.Print("%s", c.text.c_str());
        }
        EXPECT_EQ(Body(TempDirectory::ReadFile(path)), c.written) << c.text.substr(0, 40);
    }
}

TEST(Log, EveryCallIsOnDiskAtOnceAndTheDescriptorAppends) {
    TempDirectory dir;
    std::string path = dir.File("glimbar.log");
    // Declared after the directory and so destroyed before it: the log closes before its file is
    // removed.
    cLog log(path.c_str());
    log.Print("GAME: Init started - ok\n");
    std::string seen = TempDirectory::ReadFile(path);
    EXPECT_TRUE(StartsWithTimeLine(seen, kStart)) << seen;
    EXPECT_EQ(seen.substr(kStart.size() + kTimeLineLength), "GAME: Init started - ok\n");

    // What the crash handler does: raw writes on the descriptor.
    int fd = log.GetFileDescriptor();
    ASSERT_GE(fd, 0);
    const char crash[] = "Code: EXCEPTION_ACCESS_VIOLATION\n";
    // The size less one leaves out the terminating zero byte.
    ASSERT_EQ(write(fd, crash, sizeof crash - 1), static_cast<ssize_t>(sizeof crash - 1));
    EXPECT_EQ(TempDirectory::ReadFile(path), seen + crash);
}

TEST(Log, StartsEmptyEachTimeButASecondLogLeavesTheRunningOneAlone) {
    TempDirectory dir;
    std::string path = dir.File("glimbar.log");
    dir.Write("glimbar.log", "old run\nold run\nold run\n");
    {
        cLog first(path.c_str());
        first.Print("MAIN: Starting Main Loop\n");
        std::string before = TempDirectory::ReadFile(path);
        EXPECT_EQ(before.find("old run"), std::string::npos);
        {
            // Opened while the first log still holds the same file; it gets no descriptor, and its
            // Print must neither empty the file nor add to it.
            cLog second(path.c_str());
            EXPECT_EQ(second.GetFileDescriptor(), -1);
            second.Print("MAIN: WinMain started - ok\n");
        }
        EXPECT_EQ(TempDirectory::ReadFile(path), before);
        first.Print("MAIN: Free Game Data - ok\n");
    }
    // Body also proves that the first log could still write its own stop line at the end.
    EXPECT_EQ(Body(TempDirectory::ReadFile(path)),
              "MAIN: Starting Main Loop\nMAIN: Free Game Data - ok\n");
}

TEST(Log, ClosedLogWritesNothing) {
    TempDirectory dir;
    {
        cLog closed(nullptr);
        EXPECT_EQ(closed.GetFileDescriptor(), -1);
        closed.Print("MAIN: WinMain started - ok\n");
    }
    // A directory in the way of the file: the open fails quietly.
    std::filesystem::create_directory(dir.File("glimbar.log"));
    {
        cLog blocked(dir.File("glimbar.log").c_str());
        EXPECT_EQ(blocked.GetFileDescriptor(), -1);
        blocked.Print("MAIN: WinMain started - ok\n");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("glimbar.log")));
    // The one entry is the blocking directory itself, so neither log created a file under another
    // name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}
