#include "platform/LoadingMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
    const bool populated = madvise(range, size, 23 /* MADV_POPULATE_WRITE */) == 0;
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

// The prepared heap is resident before the loading writes it, serves the
// loading's picture-sized blocks without growing, and leaves with them.
TEST(LoadingMemoryTest, APreparedHeapServesTheLoadingAndIsReturnedAfterIt) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's allocator ignores the allocator's settings";
#endif
    const long start = ResidentAnonymousKiB();
    if (start < 0 || !KernelPopulatesRanges())
        GTEST_SKIP() << "no /proc/self/status, or a kernel that faults pages in one by one";
    constexpr long kPreparedKiB = 48 * 1024;
    PrepareHeapForLoading(kPreparedKiB * 1024);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    long prepared = ResidentAnonymousKiB();
    while (prepared < start + kPreparedKiB * 3 / 4 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        prepared = ResidentAnonymousKiB();
    }
    EXPECT_GE(prepared, start + kPreparedKiB * 3 / 4) << "KiB before " << start;

    // Decoded pictures of 1 MiB each: without the preparation each would
    // be a mapping of its own, faulted in page by page.
    constexpr std::size_t kPicture = 1 << 20;
    std::vector<std::unique_ptr<char[]>> pictures;
    for (int i = 0; i < 24; ++i) {
        pictures.emplace_back(new char[kPicture]);
        std::memset(pictures.back().get(), 1, kPicture);
    }
    const long loaded = ResidentAnonymousKiB();
    EXPECT_LT(loaded, prepared + 4 * 1024) << "KiB prepared " << prepared;

    pictures.clear();
    ReturnFreedMemory();
    const long returned = ResidentAnonymousKiB();
    EXPECT_LT(returned, start + 8 * 1024) << "KiB before " << start << ", after " << returned;
}

} // namespace
