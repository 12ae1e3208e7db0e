#pragma once

#include <cstdio>

// Opens a file for writing under an exclusive advisory lock (flock) and only
// then empties it.  When another process holds the lock the file is left
// untouched and nullptr is returned, so a second copy of the game never
// clobbers the log of the copy that is running.  The lock lasts until the
// stream is closed; the descriptor is not inherited by spawned programs.
std::FILE* OpenLockedForWriting(const char* path);

// The descriptor under a stream opened above, or -1 for nullptr.
int GetLockedFileDescriptor(std::FILE* stream);
