/*
 * Checks that a log opened for writing is emptied and held, so that a second open gets null and
 * leaves the holder's text alone until the holder closes it.
 */
#include "platform/LockedFile.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>

TEST(LockedFile, ASecondOpenFailsWithoutTouchingTheFile) {
    TempDirectory dir;
    std::string path = dir.File("glimbar.log");
    dir.Write("glimbar.log", "previous run\n");

    std::FILE* first = OpenLockedForWriting(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dir.Read("glimbar.log"), "");
    std::fputs("running\n", first);
    // Without the flush the text could still sit in the stream's buffer, and reading the file
    // below would miss it.
    std::fflush(first);

    EXPECT_EQ(OpenLockedForWriting(path.c_str()), nullptr);
    EXPECT_EQ(dir.Read("glimbar.log"), "running\n");

    int fd = GetLockedFileDescriptor(first);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(GetLockedFileDescriptor(nullptr), -1);
    std::fclose(first);

    // Once the first copy is gone the next one starts afresh.
    std::FILE* next = OpenLockedForWriting(path.c_str());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(dir.Read("glimbar.log"), "");
    std::fclose(next);
}
