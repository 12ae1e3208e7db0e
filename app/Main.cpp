#include "app/WinMain.h"
#include "platform/LoadingMemory.h"

namespace {

// About what the start-up writes on the heap before its first frame.
constexpr std::size_t kLoadingHeapBytes = 32u << 20;

} // namespace

int main() {
    PrepareHeapForLoading(kLoadingHeapBytes);
    return WinMain();
}
