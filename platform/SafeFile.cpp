#include "platform/SafeFile.h"

#include "platform/Directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Links are followed at most this deep, as the system itself does.
constexpr int kMaxLinkDepth = 40;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than asked: with 10 left and 4 taken, the next round starts 4
        // bytes further on with 6 left.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether a process id names a process that still runs (or may: one of
// another user counts as running).
bool ProcessRuns(long pid) {
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The temporaries of a file that a copy killed while saving left behind:
// "NAME.tmp<pid>" beside it whose process no longer runs.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string directory = DirectoryOf(target);
    const std::string prefix = FileNameOf(target) + ".tmp";
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid != getpid() && !ProcessRuns(pid))
            unlink((directory + "/" + name).c_str());
    }
    closedir(listing);
}

} // namespace

std::string FollowFileLinks(const std::string& path) {
    std::string target = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size())
            return target;
        link.resize(static_cast<std::size_t>(length));
        target = link[0] == '/' ? link : DirectoryOf(target) + "/" + link;
    }
    return target;
}

namespace {

bool ReplaceFile(const std::string& path, const void* data, std::size_t size, bool durable) {
    std::string target = NormalizePath(path);
    if (target.empty())
        return false;
    // A link (the player's file kept elsewhere) stays a link: its target is
    // the file replaced.
    target = FollowFileLinks(target);
    RemoveStaleTemporaries(target);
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

bool MoveFileAside(const std::string& path, const std::string& suffix) {
    const std::string target = FollowFileLinks(NormalizePath(path));
    return !target.empty() && rename(target.c_str(), (target + suffix).c_str()) == 0;
}
