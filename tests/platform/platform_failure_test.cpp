// The host's errors as the program's failure codes, each with a description.

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/platform_failure.h"

namespace zentrova::platform {
namespace {

TEST(PlatformFailureTest, HostErrorsMapToTheProgramsCodes) {
    // Several errors share a code: a missing entry (ENOENT) and a file used as a folder (ENOTDIR)
    // both give 76. The codes are written as numbers, so a changed constant cannot change the
    // expectation with it.
    const std::pair<int, int> cases[] = {
        {EACCES, 70}, {EPERM, 70},        {EROFS, 70},  {ENOENT, 76}, {ENOTDIR, 76},
        {EIO, 57},    {ENOSPC, 57},       {ENODEV, 68}, {ENXIO, 68},  {ENOMEDIUM, 71},
        {ESTALE, 71}, {ENAMETOOLONG, 52}, {EISDIR, 75}, {EEXIST, 58}};
    for (const auto& [err, code] : cases) {
        const toolkit::Failure f = errnoFailure(err);
        EXPECT_EQ(f.code(), code) << err;
        EXPECT_FALSE(f.description().empty()) << err;
        // Searching backwards from position 0 can match only at the very start, so npos means that
        // the text does not begin with "Error ".
        EXPECT_EQ(f.description().rfind("Error ", 0), std::string::npos)
            << "every mapped code has its own description: " << f.description();
    }
}

} // namespace
} // namespace zentrova::platform
