#pragma once
// What the drive, folder and file lists need of the machine's file system.
// Paths are the program's own form: a drive letter, a colon and backslashes
// ("C:\DATA\2001"). The host mapping lives in platform/.

#include <string>
#include <vector>

namespace zentrova::toolkit {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Designations of the machine's drives in list order, each beginning with
    // its letter and a colon ("c: [/]").
    virtual std::vector<std::string> drives() const = 0;

    // The existing folder that a path names, in its canonical program form (upper-case
    // drive letter, the folder names as stored). A bare "D:" names the drive's current
    // folder. Throws Failure 68 for an unknown drive and 76 for a missing folder.
    virtual std::string resolveFolder(const std::string& path) const = 0;

    // Names of the sub-folders of a resolved folder, sorted.
    virtual std::vector<std::string> subfolders(const std::string& folder) const = 0;

    // Names of the files of a resolved folder that match a pattern with "*" and "?",
    // sorted. Throws Failure 76 when the folder cannot be read.
    virtual std::vector<std::string> files(const std::string& folder,
                                           const std::string& pattern) const = 0;

    // The host path of an existing file named by its program path ("C:\DATA\X.TZA"),
    // found without regard to letter case. Throws Failure 53 when there is no such
    // file, else as resolveFolder().
    virtual std::string hostFile(const std::string& path) const = 0;
};

}  // namespace zentrova::toolkit
