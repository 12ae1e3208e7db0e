/*
 * Wraps the POSIX directory calls for paths written with either separator and in any mix of cases.
 * NormalizePath comes first wherever a path is taken from a caller. OpenDataFile goes through
 * ResolveDataFilePath, which prefers the path as written and searches directories only when that
 * fails. A per-thread base directory, set by SetThreadDataDirectory, is put in front of relative
 * data paths but does not affect the other functions.
 */
#include "platform/Directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <strings.h>

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Some file systems give no entry type, and a link's type says nothing about its target. In both
// cases stat decides, following the link, so a link to a directory counts as one and a broken link
// does not.
bool IsDirectoryEntry(const std::string& dir, const dirent* entry) {
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return entry->d_type == DT_DIR;
    struct stat info {};
    std::string full = dir.empty() ? entry->d_name : dir + "/" + entry->d_name;
    return stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Finds a name in dir equal to component ignoring case; "" when none.
std::string FindIgnoringCase(const std::string& dir, const std::string& component) {
    DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
    if (!handle)
        return "";
    std::string found;
    while (dirent* entry = readdir(handle)) {
        // The first match in the order of readdir wins when several names differ only in case.
        if (strcasecmp(entry->d_name, component.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(handle);
    return found;
}

} // namespace

std::string NormalizePath(const std::string& path) {
    std::string result = path;
    for (char& c : result) {
        if (c == '\\')
            c = '/';
    }
    return result;
}

std::string GetCurrentDirectoryPath() {
    std::string buffer(256, '\0');
    for (;;) {
        if (getcwd(&buffer[0], buffer.size())) {
            buffer.resize(std::strlen(buffer.c_str()));
            return buffer;
        }
        // ERANGE means the buffer was too small, so it doubles from 256 to 512 and so on. Other
        // errors end the loop.
        if (errno != ERANGE)
            return "";
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentDirectoryPath(const std::string& path) {
    return chdir(NormalizePath(path).c_str()) == 0;
}

// Makes the last component only; a missing parent is a failure.
bool CreateDirectoryPath(const std::string& path) {
    std::string normal = NormalizePath(path);
    if (mkdir(normal.c_str(), 0755) == 0)
        return true;
    struct stat info {};
    // errno is read before stat can overwrite it. The stat is needed because EEXIST is also
    // reported when a plain file has that name.
    return errno == EEXIST && stat(normal.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
    std::string dir = NormalizePath(path);
    DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
    if (!handle)
        return false;
    while (dirent* entry = readdir(handle)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Entries are added to what the vector already holds, so a caller wanting only this
        // directory has to clear it first.
        entries.push_back({entry->d_name, IsDirectoryEntry(dir, entry)});
    }
    closedir(handle);
    return true;
}

namespace {
thread_local std::string t_DataDirectory;
}

void SetThreadDataDirectory(const std::string& directory) {
    t_DataDirectory = NormalizePath(directory);
}

// If the disk holds "data/Maps/a.txt", then "Data\maps\A.TXT" is resolved one component at a time
// to that name. An absolute path ignores the thread's directory.
std::string ResolveDataFilePath(const std::string& path) {
    std::string normal = NormalizePath(path);
    if (!t_DataDirectory.empty() && !normal.empty() && normal[0] != '/')
        normal = t_DataDirectory + "/" + normal;
    if (normal.empty() || Exists(normal))
        return normal;
    // Walk the components; each one that does not exist as written is looked
    // up case-insensitively in the directory resolved so far.
    std::string resolved;
    std::size_t start = 0;
    if (normal[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= normal.size()) {
        std::size_t end = normal.find('/', start);
        if (end == std::string::npos)
            end = normal.size();
        std::string component = normal.substr(start, end - start);
        start = end + 1;
        // Doubled and trailing separators give empty components, which are skipped.
        if (component.empty())
            continue;
        // No separator is added at the start of a relative path, which would make it absolute, nor
        // after the root "/".
        std::string prefix = resolved.empty() || resolved.back() == '/' ? resolved : resolved + "/";
        if (!Exists(prefix + component)) {
            // No match keeps the name as written, so that a file about to be
            // created lands in the directory found so far.
            std::string match = FindIgnoringCase(resolved, component);
            if (!match.empty())
                component = match;
        }
        resolved = prefix + component;
    }
    return resolved;
}

std::FILE* OpenDataFile(const std::string& path, const char* mode) {
    return std::fopen(ResolveDataFilePath(path).c_str(), mode);
}
