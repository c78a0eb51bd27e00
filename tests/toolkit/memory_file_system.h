#pragma once
// A small file system held in memory: drives, folders and the files in them, for
// the drive, folder and file lists.

#include <map>
#include <string>
#include <vector>

#include "toolkit/file_system.h"

namespace zentrova::toolkit::testing {

class MemoryFileSystem : public FileSystem {
public:
    // Folder path ("C:\DATA") to the names of its files; sub-folders follow from the
    // paths.
    std::map<std::string, std::vector<std::string>> folders{
        {"C:\\", {}},
        {"C:\\DATA", {"A.TZA", "B.TZA", "NOTES.TXT"}},
        {"C:\\DATA\\2001", {"C.TZA"}},
        {"D:\\", {"X.W01"}},
    };

    std::vector<std::string> drives() const override { return {"c: [/]", "d: [/media/usb]"}; }
    std::string resolveFolder(const std::string& path) const override;
    std::vector<std::string> subfolders(const std::string& folder) const override;
    std::vector<std::string> files(const std::string& folder,
                                   const std::string& pattern) const override;
    std::string hostFile(const std::string& path) const override { return path; }
};

} // namespace zentrova::toolkit::testing
