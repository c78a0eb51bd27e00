#pragma once
// The host calls that taking the working folder's lock is made of, behind one object, so
// that a test can answer them as a file system without locks, or a network one, does.

namespace zentrova::platform {

class LockSteps {
public:
    virtual ~LockSteps() = default;
    // Each returns what the system call returns; on failure errno holds the reason.
    virtual int open(const char* path, int flags);
    virtual int flock(int fd, int operation);
    virtual int close(int fd);
};

// The host's own calls.
LockSteps& hostLockSteps();

} // namespace zentrova::platform
