#pragma once
// The system calls the ppdev port makes, behind a small interface: the kernel's in
// the program, a fake in tests.

#include <string>

namespace zentrova::link {

class PpdevCalls {
public:
    virtual ~PpdevCalls() = default;
    // Opens a device read-write; the descriptor, or minus the errno value.
    virtual int open(const std::string& path) = 0;
    virtual void close(int fd) = 0;
    // One ioctl with a byte argument (nullptr where the request takes none); 0, or
    // minus the errno value.
    virtual int ioctl(int fd, unsigned long request, unsigned char* arg) = 0;
};

// The calls into the running kernel.
PpdevCalls& kernelPpdevCalls();

} // namespace zentrova::link
