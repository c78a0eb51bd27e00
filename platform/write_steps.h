#pragma once
// The host calls that one file write is made of, behind one object, so that a test can
// make any of them fail with the error it chooses.

#include <sys/types.h>

#include <cstddef>

namespace zentrova::platform {

class WriteSteps {
public:
    virtual ~WriteSteps() = default;
    // Each returns what the system call returns; on failure errno holds the reason.
    virtual int create(const char* path); // a new file, write only
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int sync(int fd); // the file's data and metadata to the disk
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    // Renames only when nothing is at `to`; fails with EEXIST when something is, in one
    // step that no other program can come between.
    virtual int renameNoReplace(const char* from, const char* to);
    virtual int unlink(const char* path);
    // The folder's entries to the disk, so that a rename in it outlasts a power cut. A
    // file system that cannot sync a folder (or a folder this user cannot open) is not a
    // failure: nothing more can be done there.
    virtual int syncFolder(const char* folder);
};

// The host's own calls.
WriteSteps& hostWriteSteps();

} // namespace zentrova::platform
