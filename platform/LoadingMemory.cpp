#include "platform/LoadingMemory.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace {

// Blocks up to this size come from the heap, and freed heap stays with the
// process, while loading.  Larger than any single block the game loads.
constexpr int kLoadingThreshold = 256 * 1024 * 1024;
// The allocator's own defaults for both.
constexpr int kUsualThreshold = 128 * 1024;

} // namespace

void PrepareHeapForLoading(std::size_t bytes) {
    // Threads would each get a heap of their own, which the prepared pages
    // do not serve and which keeps its freed blocks after loading.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kLoadingThreshold);
    mallopt(M_TRIM_THRESHOLD, kLoadingThreshold);
    // Grown by one block and freed at once, the heap keeps the room; its
    // pages are faulted in while the allocator hands them out.  Faulting in
    // changes no byte, so blocks in use meanwhile are safe; where the kernel
    // cannot do it, the pages come one by one, as without this.
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
    std::free(block);
    if (end <= begin)
        return;
    // Without a thread to spare the pages simply come one by one.
    try {
        std::thread([begin, end] {
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
        }).detach();
    } catch (const std::system_error&) {
    }
}

void ReturnFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, kUsualThreshold);
    mallopt(M_TRIM_THRESHOLD, kUsualThreshold);
    malloc_trim(0);
}
