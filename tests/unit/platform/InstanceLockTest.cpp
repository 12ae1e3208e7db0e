#include "platform/InstanceLock.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Points the lock directory at a fresh directory for the test's lifetime.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        hadOld = old != nullptr;
        if (hadOld)
            oldValue = old;
        setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    }
    void TearDown() override {
        if (hadOld)
            setenv("XDG_RUNTIME_DIR", oldValue.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        if (hadTmp)
            setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    void SaveTmp() {
        const char* old = std::getenv("TMPDIR");
        hadTmp = old != nullptr;
        if (hadTmp)
            oldTmp = old;
    }

    // Whether another process could take the lock right now.
    static bool OtherProcessAcquires(const char* name) {
        const pid_t child = fork();
        if (child == 0) {
            cInstanceLock lock;
            _exit(lock.Acquire(name) == LockResult::Acquired ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    TempDirectory dir;
    bool hadOld = false;
    std::string oldValue;
    bool hadTmp = false;
    std::string oldTmp;
};

TEST_F(InstanceLockTest, OnlyOneHolderAtATime) {
    cInstanceLock first;
    ASSERT_EQ(first.Acquire("VantorMutex"), LockResult::Acquired);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(cInstanceLock::PathFor("VantorMutex"), dir.File("VantorMutex.lock"));

    EXPECT_FALSE(OtherProcessAcquires("VantorMutex"));
    cInstanceLock second;
    EXPECT_EQ(second.Acquire("VantorMutex"), LockResult::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    // Another name is another lock.
    EXPECT_TRUE(OtherProcessAcquires("OtherMutex"));

    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(OtherProcessAcquires("VantorMutex"));
    EXPECT_EQ(second.Acquire("VantorMutex"), LockResult::Acquired);
}

TEST_F(InstanceLockTest, TheLockEndsWithItsHolderAndIsNotInherited) {
    {
        cInstanceLock scoped;
        ASSERT_EQ(scoped.Acquire("VantorMutex"), LockResult::Acquired);
        // The descriptor that holds the lock file must not pass to programs
        // the game starts (a browser would keep the lock after the game ends).
        const std::string path = cInstanceLock::PathFor("VantorMutex");
        int found = 0;
        for (int fd = 0; fd < 1024; ++fd) {
            char target[4096] = {};
            const std::string link = "/proc/self/fd/" + std::to_string(fd);
            if (readlink(link.c_str(), target, sizeof(target) - 1) <= 0 || path != target)
                continue;
            ++found;
            EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
        }
        EXPECT_EQ(found, 1);
    }
    EXPECT_TRUE(OtherProcessAcquires("VantorMutex"));
}

// A missing runtime directory sends the lock to the temporary directory; with
// neither usable there is no lock at all, which is not another copy running.
TEST_F(InstanceLockTest, FallsBackToTheTemporaryDirectoryThenToNoLock) {
    SaveTmp();
    TempDirectory tmp;
    setenv("XDG_RUNTIME_DIR", (dir.Path() / "gone").c_str(), 1);
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    cInstanceLock lock;
    ASSERT_EQ(lock.Acquire("VantorMutex"), LockResult::Acquired);
    EXPECT_EQ(lock.HeldPath(), tmp.File("VantorMutex.lock"));
    EXPECT_FALSE(OtherProcessAcquires("VantorMutex")); // still one copy only
    lock.Release();

    setenv("TMPDIR", (tmp.Path() / "gone too").c_str(), 1);
    EXPECT_EQ(lock.Acquire("VantorMutex"), LockResult::Unavailable);
    EXPECT_FALSE(lock.IsHeld());
}

TEST_F(InstanceLockTest, NamesCannotLeaveTheLockDirectory) {
    const std::string base = dir.Path().string() + "/";
    EXPECT_EQ(cInstanceLock::PathFor("../etc/x"), base + ".._etc_x.lock");
    EXPECT_EQ(cInstanceLock::PathFor("a b/c"), base + "a_b_c.lock");
    EXPECT_EQ(cInstanceLock::PathFor(".."), base + "_...lock");
    EXPECT_EQ(cInstanceLock::PathFor(""), base + "_.lock");

    // A relative directory in the environment is not trusted.
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);
    const char* tmp = std::getenv("TMPDIR");
    const std::string expectedDir = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
    EXPECT_EQ(cInstanceLock::PathFor("VantorMutex"), expectedDir + "/VantorMutex.lock");
}

} // namespace
