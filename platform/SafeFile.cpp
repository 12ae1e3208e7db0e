#include "platform/SafeFile.h"

#include "platform/Directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size, bool durable) {
    std::string target = NormalizePath(path);
    if (target.empty())
        return false;
    // The temporary name is unique per process; O_EXCL refuses to follow or
    // reuse anything already there.
    std::string temp = target + ".tmp" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && unlink(temp.c_str()) == 0) {
        // Left over from an earlier run that died with the same process id.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        return false;
    struct stat old {};
    bool ok = true;
    if (stat(target.c_str(), &old) == 0)
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, static_cast<const char*>(data), size) && (!durable || fsync(fd) == 0);
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

} // namespace

bool WriteFileSafely(const std::string& path, const void* data, std::size_t size) {
    return ReplaceFile(path, data, size, true);
}

bool WriteRebuildableFile(const std::string& path, const void* data, std::size_t size) {
    return ReplaceFile(path, data, size, false);
}

bool WriteFileSafely(const std::string& path, const std::string& content) {
    return WriteFileSafely(path, content.data(), content.size());
}
