#include "platform/LoadingMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace {

// Anonymous memory the process holds in RAM, in KiB; -1 when unknown.
long ResidentAnonymousKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "RssAnon:") {
            status >> value;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return value;
}

// Whether the kernel faults in a range at once (Linux 5.14 on).
bool KernelPopulatesRanges() {
    const std::size_t size = 1 << 16;
    void* range = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (range == MAP_FAILED)
        return false;
    const bool populated = madvise(range, size, MADV_POPULATE_WRITE) == 0;
    munmap(range, size);
    return populated;
}

// Picture-sized blocks freed below one that stays, as the decoding buffers
// of a start-up are: the allocator keeps their pages until they are handed
// back.
TEST(LoadingMemoryTest, PagesOfFreedBlocksLeaveTheProcess) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's allocator keeps freed blocks in quarantine";
#endif
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr int kBlocks = 256; // 16 MiB
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), 1, kBlock);
    }
    blocks.erase(blocks.begin(), blocks.end() - 1);
    const long kept = ResidentAnonymousKiB();
    if (kept < 0)
        GTEST_SKIP() << "no /proc/self/status";
    ReturnFreedMemory();
    const long returned = ResidentAnonymousKiB();
    EXPECT_LT(returned, kept - 12 * 1024) << "KiB before " << kept << ", after " << returned;
}

// A start-up with a prepared heap, as the game begins, in a process whose
// heap is still fresh: the prepared heap is resident before the loading
// writes it, serves the loading's picture-sized blocks without growing, and
// leaves with them.  Ends the process with 0 when all of that holds.
void StartWithAPreparedHeap() {
    auto fail = [](const char* what, long a, long b) {
        std::fprintf(stderr, "%s: %ld KiB against %ld KiB\n", what, a, b);
        std::_Exit(1);
    };
    const long start = ResidentAnonymousKiB();
    constexpr long kPreparedKiB = 48 * 1024;
    PrepareHeapForLoading(kPreparedKiB * 1024);
    // The faulting in is done once most of the heap is resident and stays
    // as it is for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    long prepared = ResidentAnonymousKiB();
    for (int unchanged = 0; (prepared < start + kPreparedKiB * 3 / 4 || unchanged < 40) &&
                            std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const long now = ResidentAnonymousKiB();
        unchanged = now == prepared ? unchanged + 1 : 0;
        prepared = now;
    }
    if (prepared < start + kPreparedKiB * 3 / 4)
        fail("not faulted in: resident after preparing, before", prepared, start);

    // Decoded pictures of 1 MiB each: without the preparation each would
    // be a mapping of its own, faulted in page by page.
    constexpr std::size_t kPicture = 1 << 20;
    std::vector<std::unique_ptr<char[]>> pictures;
    for (int i = 0; i < 24; ++i) {
        pictures.emplace_back(new char[kPicture]);
        std::memset(pictures.back().get(), 1, kPicture);
    }
    const long loaded = ResidentAnonymousKiB();
    if (loaded >= prepared + 4 * 1024)
        fail("the loading grew the heap: resident after loading, after preparing", loaded,
             prepared);

    pictures.clear();
    ReturnFreedMemory();
    const long returned = ResidentAnonymousKiB();
    if (returned >= start + 8 * 1024)
        fail("not handed back: resident after loading, at start", returned, start);
    std::_Exit(0);
}

// A heap that earlier tests used holds free blocks anywhere, some of them no
// longer resident: the start-up runs in a process of its own.
TEST(LoadingMemoryTest, APreparedHeapServesTheLoadingAndIsReturnedAfterIt) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's allocator ignores the allocator's settings";
#endif
    if (ResidentAnonymousKiB() < 0 || !KernelPopulatesRanges())
        GTEST_SKIP() << "no /proc/self/status, or a kernel that faults pages in one by one";
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, not a fork
    EXPECT_EXIT(StartWithAPreparedHeap(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
