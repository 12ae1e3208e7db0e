#pragma once

// Hands the pages of freed heap blocks back to the system.  The allocator
// keeps what a program frees for its next requests; after loading, the
// decoded pictures have gone to the driver and their buffers would stay
// resident, unused, for the whole game.
void ReturnFreedMemory();
