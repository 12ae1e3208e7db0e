#include "platform/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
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

// Picture-sized blocks freed below one that stays, as the decoding buffers
// of a start-up are: the allocator keeps their pages until they are handed
// back.
TEST(FreedMemoryTest, PagesOfFreedBlocksLeaveTheProcess) {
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

} // namespace
