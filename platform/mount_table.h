#pragma once
// Which mounted volumes become drives: the mount points of removable media and
// extra disks (/media/NAME, /media/USER/NAME, /run/media/USER/NAME, /mnt/NAME).

#include <string>
#include <string_view>
#include <vector>

namespace zentrova::platform {

// The volume mount points named in a mount table in the layout of /proc/self/mounts
// (device, mount point, type, options, ...; a space in a field written as \040),
// sorted, each once.
std::vector<std::string> volumeMountPoints(std::string_view mountTable);

// The host's own table, read from /proc/self/mounts; empty when it cannot be read.
std::vector<std::string> hostVolumeMountPoints();

} // namespace zentrova::platform
