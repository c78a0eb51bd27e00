#pragma once
// The kind of a sample file, told from its name alone (letter case as listed).

#include <string_view>

namespace zentrova::disk {

enum class FileKind {
    Unknown,    // no known source
    Marvix,     // the Marvix scope's sample file: 8 characters, ".W", 2 characters
    Simulation, // the Marvix scope's simulation file: name ending in "QDK"
    Own,        // the analyser's own file: name ending in "TZA"
};

// The tests run in the order Marvix, Simulation, Own, a later match replacing an
// earlier one. They are exact and case-sensitive: "x.w01" and "x.tza" are Unknown.
FileKind recogniseKind(std::string_view name);

} // namespace zentrova::disk
