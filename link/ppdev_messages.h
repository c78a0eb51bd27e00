#pragma once
// Texts that tell the user why a parallel port cannot be used through ppdev, and what
// to do about it.

#include <cstdint>
#include <string>

namespace zentrova::link {

// No port listed by the kernel serves the base; anyListed tells whether it lists any.
std::string noPortMessage(std::uint16_t base, bool anyListed);
// open() of the device failed with errno value error.
std::string openFailureMessage(const std::string& device, int error);
// PPCLAIM failed with errno value error.
std::string claimFailureMessage(const std::string& device, int error);

} // namespace zentrova::link
