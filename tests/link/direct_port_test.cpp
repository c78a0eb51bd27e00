#include <gtest/gtest.h>

#include <cerrno>

#include "link/direct_port.h"
#include "toolkit/failure.h"

namespace zentrova::link {
namespace {

// Records every port instruction instead of executing it.
class FakeDirectIo : public DirectIo {
public:
    int permit(std::uint16_t first, int count) override {
        permits.push_back({first, count});
        return permitError != 0 ? -permitError : 0;
    }
    std::uint8_t in(std::uint16_t address) override {
        reads.push_back(address);
        return status;
    }
    void out(std::uint16_t address, std::uint8_t value) override {
        writes.push_back({address, value});
    }
    bool touched() const { return !permits.empty() || !reads.empty() || !writes.empty(); }

    int permitError = 0;
    std::uint8_t status = 0x78;
    std::vector<std::pair<int, int>> permits, writes;
    std::vector<int> reads;
};

struct GuardCase {
    std::uint16_t base;
    bool allowed;
};

class DirectGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(DirectGuardTest, TouchesOnlyStandardOrListedBases) {
    const std::vector<ParportEntry> listed{{0, 0xD100}};
    EXPECT_EQ(directBaseAllowed(GetParam().base, listed), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Bases, DirectGuardTest,
                         ::testing::Values(GuardCase{0x378, true}, GuardCase{0x278, true},
                                           GuardCase{0x3BC, true}, GuardCase{0xD100, true},
                                           GuardCase{0xD200, false}, GuardCase{0x379, false},
                                           GuardCase{0x3F8, false}, GuardCase{0, false}));

TEST(DirectPortTest, ReadsStatusAndWritesDataOnAnAllowedBase) {
    FakeDirectIo io;
    DirectPort port(io, {});
    port.open(888);
    port.Out32(888, 0x108);
    EXPECT_EQ(port.Inp32(889), 0x78);
    EXPECT_EQ(io.permits, (std::vector<std::pair<int, int>>{{888, 2}}));
    EXPECT_EQ(io.writes, (std::vector<std::pair<int, int>>{{888, 0x08}}));
    EXPECT_EQ(io.reads, std::vector<int>{889});
    EXPECT_EQ(port.description(), "direct I/O at 378h");
}

TEST(DirectPortTest, RefusedBaseFailsToOpenWithoutTouchingIt) {
    FakeDirectIo io;
    DirectPort port(io, {{0, 0xD100}});
    try {
        port.open(0x3F8);
        FAIL() << "a serial port base was opened";
    } catch (const toolkit::Failure& failure) {
        EXPECT_NE(failure.description().find("refuses 3F8h"), std::string::npos);
    }
    EXPECT_FALSE(io.touched());
}

TEST(DirectPortTest, RefusedBaseAtRunTimeFloatsWithoutTouchingIt) {
    FakeDirectIo io;
    DirectPort port(io, {});
    port.Out32(0x3F8, 8);
    EXPECT_EQ(port.Inp32(0x3F9), 0xFF);
    EXPECT_EQ(port.Inp32(890), 0xFF); // base 889 is no port
    EXPECT_FALSE(io.touched());
}

// Each reason the machine gives for refusing port access is told as it is.
TEST(DirectPortTest, ARefusedOpeningSaysWhy) {
    const struct {
        int error;
        int code;
        const char* says;
    } cases[] = {
        {EPERM, toolkit::failure_codes::PermissionDenied, "needs root"},
        {EACCES, toolkit::failure_codes::PermissionDenied, "needs root"},
        {ENOSYS, toolkit::failure_codes::DeviceUnavailable, "refused by this kernel"},
        {EOPNOTSUPP, toolkit::failure_codes::DeviceUnavailable, "only available on x86"},
        {EINVAL, toolkit::failure_codes::PermissionDenied, "378h failed: Invalid argument"},
    };
    for (const auto& c : cases) {
        FakeDirectIo io;
        io.permitError = c.error;
        DirectPort port(io, {});
        try {
            port.open(888);
            ADD_FAILURE() << "opened without permission: " << c.error;
        } catch (const toolkit::Failure& failure) {
            EXPECT_EQ(failure.code(), c.code) << c.error;
            EXPECT_NE(failure.description().find(c.says), std::string::npos)
                << failure.description();
        }
        port.Out32(888, 8);
        EXPECT_EQ(port.Inp32(889), 0xFF);
        EXPECT_TRUE(io.writes.empty());
        EXPECT_EQ(io.permits.size(), 1u); // not asked again on every operation
    }
}

} // namespace
} // namespace zentrova::link
