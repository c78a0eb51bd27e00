#include "tests/toolkit/memory_file_system.h"

#include "toolkit/failure.h"

namespace zentrova::toolkit::testing {

std::string MemoryFileSystem::resolveFolder(const std::string& path) const {
    std::string p = path.size() == 2 ? path + "\\" : path;
    if (p.size() > 3 && p.back() == '\\') {
        p.pop_back(); // "C:\\DATA\\" names "C:\\DATA"
    }
    if (folders.count(p) == 0) {
        throw Failure(failure_codes::PathNotFound, "Path not found");
    }
    return p;
}

std::vector<std::string> MemoryFileSystem::subfolders(const std::string& folder) const {
    const std::string prefix = folder.back() == '\\' ? folder : folder + "\\";
    std::vector<std::string> out;
    for (const auto& [path, files] : folders) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path.find('\\', prefix.size()) == std::string::npos) {
            out.push_back(path.substr(prefix.size()));
        }
    }
    return out;
}

std::vector<std::string> MemoryFileSystem::files(const std::string& folder,
                                                 const std::string& pattern) const {
    const auto it = folders.find(folder);
    if (it == folders.end()) {
        throw Failure(failure_codes::PathNotFound, "Path not found");
    }
    // Enough of the wild cards for these tests: "*" or "*.EXT".
    std::vector<std::string> out;
    const std::string ext = pattern.size() > 2 && pattern[1] == '.' ? pattern.substr(1) : "";
    for (const std::string& name : it->second) {
        if (ext.empty() || ext == ".*" ||
            (name.size() >= ext.size() &&
             name.compare(name.size() - ext.size(), ext.size(), ext) == 0)) {
            out.push_back(name);
        }
    }
    return out;
}

} // namespace zentrova::toolkit::testing
