#pragma once

#include <cstddef>
#include <string>

// Writes a whole file so that it is either replaced completely or left as it
// was: the data goes to a temporary file in the same directory, which is then
// renamed over the old one.  A file that existed keeps its permissions; a
// symbolic link stays in place and the file it points to is the one
// replaced (in the target's directory).  Temporaries of the same file that a
// killed copy left behind ("NAME.tmp<pid>" of a process that no longer runs)
// are removed first.  False (old file untouched, no temporary left behind)
// when any step fails; the caller logs the failure.
bool WriteFileSafely(const std::string& path, const void* data, std::size_t size);
bool WriteFileSafely(const std::string& path, const std::string& content);
// The same without waiting for the data to reach the disk: for files the game
// makes again whenever they are missing or wrong (the level pictures).  A
// running game still sees the old file or the whole new one; only a machine
// that goes down right after may leave the new one incomplete.
bool WriteRebuildableFile(const std::string& path, const void* data, std::size_t size);

// The file a path names once every symbolic link on its last component is
// followed (the path itself when it is no link, or when a link cannot be
// read).  A link to a file not made yet gives that file's path.
std::string FollowFileLinks(const std::string& path);

// Renames the file a path names (through its links) to the same name with
// the suffix added, replacing an older file of that name.
bool MoveFileAside(const std::string& path, const std::string& suffix);
