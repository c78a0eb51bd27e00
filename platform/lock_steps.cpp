#include "platform/lock_steps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zentrova::platform {

int LockSteps::open(const char* path, int flags) {
    return ::open(path, flags, 0644);
}
int LockSteps::flock(int fd, int operation) {
    return ::flock(fd, operation);
}
int LockSteps::close(int fd) {
    return ::close(fd);
}

LockSteps& hostLockSteps() {
    static LockSteps steps;
    return steps;
}

} // namespace zentrova::platform
