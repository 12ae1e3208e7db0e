#include "platform/LockedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::FILE* OpenLockedForWriting(const char* path) {
    // No O_TRUNC here: truncating before the lock is held would wipe the
    // running copy's file.
    int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(fd, 0) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* stream = fdopen(fd, "w");
    if (!stream)
        close(fd);
    return stream;
}

int GetLockedFileDescriptor(std::FILE* stream) {
    return stream ? fileno(stream) : -1;
}
