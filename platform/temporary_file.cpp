#include "platform/temporary_file.h"

#include <random>
#include <string>

namespace zentrova::platform {

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    static std::mt19937_64 rng{std::random_device{}()};
    auto tmp = path;
    tmp += ".tmp" + std::to_string(rng() % 1000000000ULL);
    return tmp;
}

} // namespace zentrova::platform
