/*
 * Takes an flock on a file named after the lock, trying directories in turn until one gives a
 * definite answer. Acquire and AcquireIn release first, so an object holds at most one lock, and
 * m_fd and m_path change together. Release leaves the file on disk, since the open descriptor
 * carries the lock.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// A relative value counts as unset, so the lock path never depends on the current directory.
std::string AbsoluteVariable(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? value : "";
}

std::string TempDirectory() {
    const std::string tmp = AbsoluteVariable("TMPDIR");
    return tmp.empty() ? "/tmp" : tmp;
}

// The directories a lock file may live in, in the order they are tried.
std::vector<std::string> LockDirectories() {
    std::vector<std::string> directories;
    const std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.empty())
        directories.push_back(runtime);
    directories.push_back(TempDirectory());
    return directories;
}

// "a/b" gives "a_b.lock"; an empty name gives "_.lock".
std::string LockFileName(const char* name) {
    std::string file;
    for (const char* p = name; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        file += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
    }
    // A name of dots only would name a directory.
    if (file.find_first_not_of('.') == std::string::npos)
        file = "_" + file;
    return file + ".lock";
}

} // namespace

cInstanceLock::~cInstanceLock() {
    Release();
}

std::string cInstanceLock::PathFor(const char* name) {
    return LockDirectories().front() + "/" + LockFileName(name);
}

LockResult cInstanceLock::Acquire(const char* name) {
    Release();
    for (const std::string& directory : LockDirectories()) {
        const LockResult result = AcquireIn(directory, name);
        // HeldElsewhere ends the search too: going on to the next directory could let a second
        // copy lock a different file.
        if (result != LockResult::Unavailable)
            return result;
    }
    return LockResult::Unavailable;
}

LockResult cInstanceLock::AcquireIn(const std::string& directory, const char* name) {
    Release();
    const std::string path = directory + "/" + LockFileName(name);
    // Without O_CLOEXEC a spawned program would inherit the descriptor and keep the lock after
    // this process ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return LockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        m_path = path;
        return LockResult::Acquired;
    }
    // errno is read before close, which may overwrite it.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? LockResult::HeldElsewhere : LockResult::Unavailable;
}

void cInstanceLock::Release() {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}
