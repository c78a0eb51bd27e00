#include <gtest/gtest.h>

#include <cerrno>

#include "link/port_factory.h"
#include "tests/link/fake_ppdev.h"
#include "tests/link/pc_side.h"
#include "toolkit/failure.h"

namespace zentrova::link {
namespace {

class PortFactoryTest : public testing::ParportFixture {
protected:
    PortFactoryTest() {
        system_.procRoot = proc_.path();
        system_.devRoot = dev_.path();
        system_.ppdev = &fake_;
    }
    void listPort(int number, std::uint16_t base, int openError = 0) {
        listPorts({{number, base}});
        fake_.devices[device(number)].openError = openError;
    }

    PortSystem system_;
};

TEST_F(PortFactoryTest, AutoTakesAPortThatOpens) {
    listPort(0, 888);
    const auto port = openPort(PortChoice::Auto, 888, system_);
    EXPECT_FALSE(port->simulated());
    EXPECT_EQ(port->description(), device(0));
    EXPECT_EQ(port->notice(), "");
}

TEST_F(PortFactoryTest, AutoFallsBackOnTheSimulatedUnitAndSaysWhy) {
    const auto none = openPort(PortChoice::Auto, 888, system_);
    EXPECT_TRUE(none->simulated());
    EXPECT_NE(none->notice().find("No parallel port found"), std::string::npos);

    listPort(0, 888, EACCES);
    const auto denied = openPort(PortChoice::Auto, 888, system_);
    EXPECT_TRUE(denied->simulated());
    EXPECT_NE(denied->notice().find("lp group"), std::string::npos);
}

TEST_F(PortFactoryTest, AutoDoesNotOpenAPortForABaseItDoesNotServe) {
    listPort(0, 888);
    EXPECT_TRUE(openPort(PortChoice::Auto, 632, system_)->simulated());
}

TEST_F(PortFactoryTest, PpdevThatCannotOpenIsAFailure) {
    listPort(0, 888, EACCES);
    EXPECT_THROW(openPort(PortChoice::Ppdev, 888, system_), toolkit::Failure);
    EXPECT_THROW(openPort(PortChoice::Ppdev, 632, system_), toolkit::Failure);
}

TEST_F(PortFactoryTest, DirectRefusesAnUnlistedOddBase) {
    EXPECT_THROW(openPort(PortChoice::Direct, 0x3F8, system_), toolkit::Failure);
}

TEST_F(PortFactoryTest, SimulatedUnitSitsOnTheChosenStandardBase) {
    struct Case {
        std::int16_t base;
        std::int16_t answering;
    };
    for (const auto c : {Case{888, 888}, Case{632, 632}, Case{956, 956}, Case{0, 888}}) {
        const auto port = openPort(PortChoice::Simulated, c.base, system_);
        EXPECT_TRUE(port->simulated());
        EXPECT_EQ(testing::resetUnit(*port, {.base = c.answering}).failedStep, 0) << c.base;
        EXPECT_TRUE(fake_.opened.empty());
    }
}

} // namespace
} // namespace zentrova::link
