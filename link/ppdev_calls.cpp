#include "link/ppdev_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zentrova::link {

namespace {

class KernelPpdevCalls : public PpdevCalls {
public:
    int open(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        return fd >= 0 ? fd : -errno;
    }
    void close(int fd) override { ::close(fd); }
    int ioctl(int fd, unsigned long request, unsigned char* arg) override {
        return ::ioctl(fd, request, arg) == 0 ? 0 : -errno;
    }
};

} // namespace

PpdevCalls& kernelPpdevCalls() {
    static KernelPpdevCalls calls;
    return calls;
}

} // namespace zentrova::link
