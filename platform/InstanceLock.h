#pragma once

#include <string>

// What became of an attempt to take the single-copy lock.
enum class LockResult {
    Acquired,      // this copy holds the lock
    HeldElsewhere, // another copy runs
    Unavailable,   // no lock file could be made anywhere
};

// Keeps a second copy of the game from running: a lock file named after the
// lock's name, held with an exclusive non-blocking flock in $XDG_RUNTIME_DIR,
// or in the temporary directory ($TMPDIR, else /tmp) when the runtime
// directory is missing or unusable.  The lock goes with the process, so a
// crashed copy never leaves a stale lock behind.
class cInstanceLock {
public:
    cInstanceLock() = default;
    ~cInstanceLock();
    cInstanceLock(const cInstanceLock&) = delete;
    cInstanceLock& operator=(const cInstanceLock&) = delete;

    LockResult Acquire(const char* name);
    // The same lock held in one given directory only (the game's own data
    // directory, shared by every copy started from it whatever their
    // environment).
    LockResult AcquireIn(const std::string& directory, const char* name);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // The file of the lock while it is held.
    const std::string& HeldPath() const { return m_path; }

    // The lock file's path for a name in the first directory tried
    // (characters other than letters, digits, '-', '_' and '.' become '_').
    static std::string PathFor(const char* name);

private:
    int m_fd = -1;
    std::string m_path;
};
