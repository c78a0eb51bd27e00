#pragma once
// The parallel ports the kernel lists under /proc/sys/dev/parport, and which of them
// answers for a base address the program uses.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace zentrova::link {

// The three bases the port boxes offer: 378h, 278h, 3BCh, in box order.
inline constexpr std::array<std::uint16_t, 3> kStandardBases{0x378, 0x278, 0x3BC};

inline constexpr const char* kParportProcRoot = "/proc/sys/dev/parport";
inline constexpr const char* kDeviceRoot = "/dev";

struct ParportEntry {
    int number = 0;         // N of parportN
    std::uint16_t base = 0; // I/O base address
    bool operator==(const ParportEntry&) const = default;
};

// The ports listed under procRoot (parportN/base-addr, decimal, first field), in the
// kernel's order (by N). An absent or unreadable listing gives no ports; one that
// fails part way gives the ports read until then.
std::vector<ParportEntry> listParports(const std::filesystem::path& procRoot);

// The N of the port that serves a base. A port whose own base is the one asked for
// serves it. Otherwise a standard base falls back on the ports that sit at no standard
// base (PCIe cards at 0xD100 and such): the standard bases that no port has take those
// ports in order, so that with no port at a standard base the k-th port box reaches
// the k-th port listed. Any other base is served by no port.
std::optional<int> parportForBase(std::uint16_t base, const std::vector<ParportEntry>& ports);

bool isStandardBase(std::uint16_t base);

} // namespace zentrova::link
