/*
 * Checks that parsePortChoice maps each accepted name to its choice and gives an empty optional
 * for other text.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "link/port_choice.h"

namespace zentrova::link {
namespace {

TEST(PortChoiceTest, ParsesTheFourNamesAndNothingElse) {
    const std::vector<std::pair<const char*, PortChoice>> names{{"auto", PortChoice::Auto},
                                                                {"sim", PortChoice::Simulated},
                                                                {"ppdev", PortChoice::Ppdev},
                                                                {"direct", PortChoice::Direct}};
    for (const auto& [name, choice] : names) {
        EXPECT_EQ(parsePortChoice(name), choice) << name;
    }
    // Matching is exact: other case, a longer word that starts with a valid name, a trailing space
    // and the empty string are all refused.
    for (const char* wrong : {"", "SIM", "simulated", "ppdev ", "lpt1"}) {
        EXPECT_EQ(parsePortChoice(wrong), std::nullopt) << wrong;
    }
}

} // namespace
} // namespace zentrova::link
