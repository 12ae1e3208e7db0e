#pragma once

#include <string>

// Keeps a second copy of the game from running: a lock file named after the
// lock's name, held with an exclusive non-blocking flock in $XDG_RUNTIME_DIR
// (else $TMPDIR, else /tmp).  The lock goes with the process, so a crashed
// copy never leaves a stale lock behind.
class cInstanceLock {
public:
    cInstanceLock() = default;
    ~cInstanceLock();
    cInstanceLock(const cInstanceLock&) = delete;
    cInstanceLock& operator=(const cInstanceLock&) = delete;

    // False when another process holds the lock or the file cannot be made.
    bool Acquire(const char* name);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // The lock file's path for a name (characters other than letters, digits,
    // '-', '_' and '.' become '_').
    static std::string PathFor(const char* name);

private:
    int m_fd = -1;
};
