#pragma once
// Texts that tell the user why a parallel port cannot be used through ppdev, or why a
// real port failed under an operation, and what to do about it.

#include <cstdint>
#include <string>

namespace zentrova::link {

// No port listed by the kernel serves the base; anyListed tells whether it lists any.
std::string noPortMessage(std::uint16_t base, bool anyListed);
// open() of the device failed with errno value error.
std::string openFailureMessage(const std::string& device, int error);
// PPCLAIM failed with errno value error.
std::string claimFailureMessage(const std::string& device, int error);
// A read of the status register (reading) or a write of the data register of an open
// port failed with errno value error.
std::string operationFailureMessage(const std::string& device, bool reading, int error);
// Begins the reason why a port that failed under an operation cannot be reached again.
std::string lostPortMessage(const std::string& device);

} // namespace zentrova::link
