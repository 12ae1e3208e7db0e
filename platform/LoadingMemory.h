#pragma once

#include <cstddef>

// The heap around the start-up's loading.
//
// A page the program writes for the first time costs a fault, and on a
// virtual machine that is several microseconds a page: the start-up writes
// some tens of MiB of fresh memory (decoded pictures, texture storage,
// models), one page at a time.  Faulting the pages in as one range is about
// ten times cheaper, and it can happen on another core while the main thread
// loads the GL driver.

// Readies `bytes` of heap for the loading to come, faulted in by a thread of
// its own, and keeps the large blocks of the loading (which the allocator
// would otherwise map and unmap one by one) and every thread's blocks in
// that heap.  To be called once, first thing at start-up: threads that
// already hold a heap of their own keep it.
void PrepareHeapForLoading(std::size_t bytes);

// Hands the pages of freed heap blocks back to the system and returns the
// allocator to its usual ways.  The allocator keeps what a program frees for
// its next requests; after loading, the decoded pictures have gone to the
// driver and their buffers would stay resident, unused, for the whole game.
void ReturnFreedMemory();
