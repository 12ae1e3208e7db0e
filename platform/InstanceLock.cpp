#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace {

std::string RuntimeDirectory() {
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] == '/')
            return value;
    }
    return "/tmp";
}

} // namespace

cInstanceLock::~cInstanceLock() {
    Release();
}

std::string cInstanceLock::PathFor(const char* name) {
    std::string file;
    for (const char* p = name; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        file += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
    }
    // A name of dots only would name a directory.
    if (file.find_first_not_of('.') == std::string::npos)
        file = "_" + file;
    return RuntimeDirectory() + "/" + file + ".lock";
}

bool cInstanceLock::Acquire(const char* name) {
    Release();
    const std::string path = PathFor(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void cInstanceLock::Release() {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}
