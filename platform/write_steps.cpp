#include "platform/write_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zentrova::platform {

int WriteSteps::create(const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
ssize_t WriteSteps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int WriteSteps::flush(int fd) {
    return ::fdatasync(fd);
}
int WriteSteps::sync(int fd) {
    return ::fsync(fd);
}
int WriteSteps::close(int fd) {
    return ::close(fd);
}
int WriteSteps::rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int WriteSteps::unlink(const char* path) {
    return ::unlink(path);
}

WriteSteps& hostWriteSteps() {
    static WriteSteps steps;
    return steps;
}

} // namespace zentrova::platform
