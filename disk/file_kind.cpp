#include "disk/file_kind.h"

#include "disk/name_text.h"

namespace zentrova::disk {

FileKind recogniseKind(std::string_view name) {
    FileKind kind = FileKind::Unknown;
    if (name.size() == 12 && name[9] == 'W') {
        kind = FileKind::Marvix;
    }
    const std::string extension = right(name, 3);
    if (extension == "QDK") {
        kind = FileKind::Simulation;
    }
    if (extension == "TZA") {
        kind = FileKind::Own;
    }
    return kind;
}

} // namespace zentrova::disk
