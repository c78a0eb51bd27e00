#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "link/parport_listing.h"
#include "tests/link/fake_ppdev.h"
#include "tests/support/temp_dir.h"

namespace zentrova::link {
namespace {

TEST(ParportListingTest, ReadsBasesInTheKernelsOrder) {
    testing::TempDir proc;
    testing::writeParportListing(proc.path(), {{10, 0xD100}, {2, 632}, {0, 888}});
    std::filesystem::create_directories(proc / "default");  // the kernel's defaults folder
    std::filesystem::create_directories(proc / "parport3"); // no base-addr: skipped
    EXPECT_EQ(listParports(proc.path()),
              (std::vector<ParportEntry>{{0, 888}, {2, 632}, {10, 0xD100}}));
}

TEST(ParportListingTest, ReadsTheFirstDecimalNumberOfEachBaseFile) {
    struct Case {
        const char* text;
        std::optional<std::uint16_t> base; // nothing: the port is skipped
    };
    const Case cases[] = {
        {"888\t1912\n", 888},  {"  632\n", 632}, {"+956", 956}, {"0x378\n", 0},
        {"65535\n", 0xFFFF}, {"65536\n", {}},   {"-1\n", {}},  {"none\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::TempDir proc;
        std::filesystem::create_directories(proc / "parport0");
        std::ofstream(proc / "parport0" / "base-addr") << c.text;
        const auto ports = listParports(proc.path());
        if (c.base) {
            EXPECT_EQ(ports, (std::vector<ParportEntry>{{0, *c.base}}));
        } else {
            EXPECT_TRUE(ports.empty());
        }
    }
}

TEST(ParportListingTest, AbsentListingHasNoPorts) {
    testing::TempDir proc;
    EXPECT_TRUE(listParports(proc / "missing").empty());
}

struct MappingCase {
    const char* name;
    std::vector<ParportEntry> ports;
    std::uint16_t base;
    std::optional<int> expected;
};

class ParportMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ParportMappingTest, MapsABaseToItsPort) {
    EXPECT_EQ(parportForBase(GetParam().base, GetParam().ports), GetParam().expected);
}

const std::vector<ParportEntry> kOnboard{{0, 888}};
const std::vector<ParportEntry> kTwoCards{{0, 0xD100}, {1, 0xD200}};
const std::vector<ParportEntry> kOnboardAndCard{{0, 888}, {1, 0xD100}};
const std::vector<ParportEntry> kCardFirst{{0, 0xD100}, {1, 888}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ParportMappingTest,
    ::testing::Values(MappingCase{"OwnBase", kOnboard, 888, 0},
                      MappingCase{"NoPortAtOtherStandardBase", kOnboard, 632, std::nullopt},
                      MappingCase{"FirstBoxFirstCard", kTwoCards, 888, 0},
                      MappingCase{"SecondBoxSecondCard", kTwoCards, 632, 1},
                      MappingCase{"ThirdBoxNoThirdCard", kTwoCards, 956, std::nullopt},
                      MappingCase{"CardByItsOwnBase", kTwoCards, 0xD200, 1},
                      MappingCase{"CardServesTheFreeBox", kOnboardAndCard, 632, 1},
                      MappingCase{"OnboardKeepsItsBox", kCardFirst, 888, 1},
                      MappingCase{"CardFirstServesTheFreeBox", kCardFirst, 632, 0},
                      MappingCase{"UnlistedOddBase", kTwoCards, 0x1234, std::nullopt},
                      MappingCase{"NothingListed", {}, 888, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zentrova::link
