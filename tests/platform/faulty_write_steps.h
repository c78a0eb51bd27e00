#pragma once
// The host's write calls with one of them made to fail: the step, the how-many-th call
// of it, and the error. Writes hand over at most a few bytes at a time, so that a batch
// file takes many write calls.

#include <cerrno>
#include <functional>
#include <string>

#include "platform/write_steps.h"

namespace zentrova::testing {

enum class WriteStep { None, Create, FirstWrite, LaterWrite, Sync, Close, Rename, FolderSync };

inline const char* stepName(WriteStep s) {
    switch (s) {
    case WriteStep::None:
        return "none";
    case WriteStep::Create:
        return "create";
    case WriteStep::FirstWrite:
        return "first write";
    case WriteStep::LaterWrite:
        return "later write";
    case WriteStep::Sync:
        return "sync";
    case WriteStep::Close:
        return "close";
    case WriteStep::Rename:
        return "rename";
    case WriteStep::FolderSync:
        return "folder sync";
    }
    return "?";
}

class FaultyWriteSteps : public platform::WriteSteps {
public:
    WriteStep failing = WriteStep::None;
    int error = EIO;
    std::size_t chunk = 7; // bytes a write call takes at most

    int create(const char* path) override {
        writes_ = 0;
        return fails(WriteStep::Create) ? -1 : WriteSteps::create(path);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        ++writes_;
        if ((writes_ == 1 && fails(WriteStep::FirstWrite)) ||
            (writes_ == 3 && fails(WriteStep::LaterWrite))) {
            return -1;
        }
        return WriteSteps::write(fd, data, std::min(size, chunk));
    }
    int sync(int fd) override { return fails(WriteStep::Sync) ? -1 : WriteSteps::sync(fd); }
    int close(int fd) override {
        const int r = WriteSteps::close(fd); // the descriptor goes whatever close reports
        return fails(WriteStep::Close) ? -1 : r;
    }
    int rename(const char* from, const char* to) override {
        if (beforeRename) {
            beforeRename();
        }
        return fails(WriteStep::Rename) ? -1 : WriteSteps::rename(from, to);
    }
    int renameNoReplace(const char* from, const char* to) override {
        if (beforeRename) {
            beforeRename();
        }
        return fails(WriteStep::Rename) ? -1 : WriteSteps::renameNoReplace(from, to);
    }
    int syncFolder(const char* folder) override {
        return fails(WriteStep::FolderSync) ? -1 : WriteSteps::syncFolder(folder);
    }
    // Runs just before the file is put in place, as another program's doing.
    std::function<void()> beforeRename;

private:
    bool fails(WriteStep s) {
        if (s != failing) {
            return false;
        }
        errno = error;
        return true;
    }
    int writes_ = 0;
};

} // namespace zentrova::testing
