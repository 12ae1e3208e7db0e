/*
 * Remembers a directory at construction, the current one by default, and makes it current again at
 * destruction.
 */
#include "platform/ScopedDirectory.h"

#include <utility>

#include "platform/Directory.h"

cScopedDirectory::cScopedDirectory() : home(GetCurrentDirectoryPath()) {}

cScopedDirectory::cScopedDirectory(std::string home) : home(std::move(home)) {}

cScopedDirectory::~cScopedDirectory() {
    SetCurrentDirectoryPath(home);
}
