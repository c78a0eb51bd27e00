#include <gtest/gtest.h>

#include <string>

#include "disk/marvix_stamp.h"
#include "disk/month_names.h"
#include "disk/tza_stamp.h"
#include "state/zentrova_module1.h"
#include "toolkit/failure.h"

namespace zentrova::disk {
namespace {

MonthNameTable months() {
    state::ZentrovaModule1 m;
    cutMonthNames(m);
    return m.MonthNames;
}

TEST(MonthNamesTest, CutInThreesFromJanuaryToDecemberWithEntryZeroEmpty) {
    const auto table = months();
    EXPECT_EQ(table[0], "");
    EXPECT_EQ(table[1], "JAN");
    EXPECT_EQ(table[9], "SEP");
    EXPECT_EQ(table[12], "DEC");
}

TEST(TzaStampTest, MonthIsTheLeadingNumberOfTheFirstTwoCharacters) {
    const struct {
        const char* start;
        long month;
    } cases[] = {
        {"12", 12}, {"01", 1}, {"00", 0},  {"13", 13}, {"1x", 1},
        {"x1", 0},  {" 7", 7}, {"-1", -1}, {"9.", 9},  {"..", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(tzaMonth(std::string(c.start) + "152001143005.TZA"), c.month);
    }
}

TEST(TzaStampTest, StampOfAValidNameAndNoneOutsideTheTwelveMonths) {
    const auto table = months();
    EXPECT_EQ(tzaStamp("12152001143005.TZA", table), "15DEC2001 14:30:05");
    EXPECT_EQ(tzaStamp("01022030000000.TZA", table), "02JAN2030 00:00:00");
    EXPECT_FALSE(tzaStamp("00152001143005.TZA", table));
    EXPECT_FALSE(tzaStamp("13152001143005.TZA", table));
    EXPECT_FALSE(tzaStamp("", table));
}

TEST(MarvixStampTest, CodeCharactersDecode) {
    const struct {
        char c;
        int code;
    } cases[] = {
        {'0', 0},  {'1', 1},  {'8', 8},  {'9', 2},  {':', 3},  {'@', 9},
        {'A', 10}, {'C', 12}, {'D', 13}, {'N', 23}, {'/', -1}, {' ', -16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(marvixCode(c.c), c.code);
    }
}

TEST(MarvixStampTest, StampsOfMonthAndHourCodes) {
    const auto table = months();
    const struct {
        const char* name;
        const char* stamp;
    } cases[] = {
        {"15CE3007.W01", "15DEC01 14:30.07"},
        {"15933007.W99", "15FEB99 3:30.07"},
        {"15@N3007.W01", "15SEP01 23:30.07"},
        {"1510000.W01", "15JAN01 0:00.0."},  // 11 characters: taken as they stand
        {"0500595900W7", "05W7 0:59.59"},    // month code 0: no month name
        {"051/0000.W01", "05JAN01-1:00.00"}, // negative hour: minus in place of the space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(marvixStamp(c.name, table), c.stamp);
    }
}

TEST(MarvixStampTest, MonthCodeBelowZeroOrAboveTwelveIsAReportedFailure) {
    const auto table = months();
    for (const char* name : {"15D03007.W01", "15/03007.W01", "15z03007.W01"}) {
        SCOPED_TRACE(name);
        try {
            marvixStamp(name, table);
            ADD_FAILURE() << "no failure";
        } catch (const toolkit::Failure& f) {
            EXPECT_EQ(f.code(), toolkit::failure_codes::SubscriptOutOfRange);
            EXPECT_NE(f.description().find("Subscript out of range"), std::string::npos);
            EXPECT_NE(f.description().find(name), std::string::npos);
        }
    }
}

} // namespace
} // namespace zentrova::disk
