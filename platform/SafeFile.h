#pragma once

#include <cstddef>
#include <string>

// Writes a whole file so that it is either replaced completely or left as it
// was: the data goes to a temporary file in the same directory, which is then
// renamed over the old one.  A file that existed keeps its permissions.
// False (old file untouched, no temporary left behind) when any step fails;
// the caller logs the failure.
bool WriteFileSafely(const std::string& path, const void* data, std::size_t size);
bool WriteFileSafely(const std::string& path, const std::string& content);

// The same without waiting for the data to reach the disk: for files the game
// makes again whenever they are missing or wrong (the level pictures).  A
// running game still sees the old file or the whole new one; only a machine
// that goes down right after may leave the new one incomplete.
bool WriteRebuildableFile(const std::string& path, const void* data, std::size_t size);
