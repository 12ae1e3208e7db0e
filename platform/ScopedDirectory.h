#pragma once

#include <string>

// Puts a current directory back when it goes out of scope, on every path out
// of the scope, early returns included.  Code that moves about the data
// directories takes one before its first move.
class cScopedDirectory {
public:
    // Goes back to the directory that is current now.
    cScopedDirectory();
    // Goes back to home, wherever the scope began.
    explicit cScopedDirectory(std::string home);
    ~cScopedDirectory();

    cScopedDirectory(const cScopedDirectory&) = delete;
    cScopedDirectory& operator=(const cScopedDirectory&) = delete;

private:
    std::string home;
};
