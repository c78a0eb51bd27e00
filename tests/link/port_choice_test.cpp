#include <gtest/gtest.h>

#include <stdexcept>

#include "link/port_choice.h"

namespace zentrova::link {
namespace {

TEST(PortChoiceTest, ParsesTheFourNamesAndNothingElse) {
    for (const auto choice :
         {PortChoice::Auto, PortChoice::Simulated, PortChoice::Ppdev, PortChoice::Direct}) {
        EXPECT_EQ(parsePortChoice(portChoiceName(choice)), choice);
    }
    EXPECT_EQ(parsePortChoice("sim"), PortChoice::Simulated);
    for (const char* wrong : {"", "SIM", "simulated", "ppdev ", "lpt1"}) {
        EXPECT_EQ(parsePortChoice(wrong), std::nullopt) << wrong;
    }
}

TEST(PortChoiceTest, TakesTheLastPortOptionAmongTheArguments) {
    EXPECT_EQ(portChoiceFromArguments({}), PortChoice::Auto);
    EXPECT_EQ(portChoiceFromArguments({"zentrova", "--verbose"}), PortChoice::Auto);
    EXPECT_EQ(portChoiceFromArguments({"zentrova", "--port=direct"}), PortChoice::Direct);
    EXPECT_EQ(portChoiceFromArguments({"--port=sim", "--port=ppdev"}), PortChoice::Ppdev);
}

TEST(PortChoiceTest, UnknownChoiceNamesTheChoices) {
    try {
        portChoiceFromArguments({"--port=lpt1"});
        FAIL() << "an unknown choice was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "unknown port choice \"lpt1\": use --port=auto, sim, ppdev or direct");
    }
    EXPECT_THROW(portChoiceFromArguments({"--port="}), std::invalid_argument);
}

} // namespace
} // namespace zentrova::link
