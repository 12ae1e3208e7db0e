#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Files and directories, with the game's paths as it writes them: '\' counts
// as '/', and "//" is harmless.  Relative paths start at the current
// directory, which the game switches explicitly.

// The path with every '\' turned into '/'.
std::string NormalizePath(const std::string& path);

// The current directory, or "" when it cannot be read.
std::string GetCurrentDirectoryPath();
bool SetCurrentDirectoryPath(const std::string& path);
// Creates one directory; true when it was made or already exists.
bool CreateDirectoryPath(const std::string& path);

struct DirectoryEntry {
    std::string name;
    bool isDirectory;
};

// Appends the entries of a directory ("" is the current one), "." and ".."
// left out, in the order the system returns them.  False when the directory
// cannot be opened.
bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries);

// The path under which a data file exists: the path itself when it names an
// existing file, else the first case-insensitive match of each missing
// component within its directory (data written on Windows mixes cases
// freely).  When nothing matches, the normalized path.
std::string ResolveDataFilePath(const std::string& path);

// Relative data-file paths of the calling thread start from this directory
// rather than the current one ("" goes back to the current one).  Threads
// that read ahead of the main thread use it, as the main thread moves the
// process's current directory while it loads.
void SetThreadDataDirectory(const std::string& directory);

// fopen of ResolveDataFilePath(path).
std::FILE* OpenDataFile(const std::string& path, const char* mode);
