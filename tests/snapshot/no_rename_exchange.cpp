// Preloaded into morventa-snapshot by a test: a file system that cannot exchange two folders, as
// NFS and some FUSE mounts answer renameat2. Leaves a mark where the test asks, so that the test
// knows the call came here.
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

extern "C" int renameat2(int /*oldDirectory*/, const char* /*oldPath*/, int /*newDirectory*/, const char* /*newPath*/,
                         unsigned int /*flags*/)
{
    if (const char* mark = std::getenv("MORVENTA_NO_EXCHANGE_MARK")) {
        const int file = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (file >= 0)
            close(file);
    }
    errno = EINVAL;
    return -1;
}
