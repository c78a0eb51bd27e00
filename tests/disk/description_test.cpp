/*
 * Checks the text and the frequency scale action that describeFile derives from a file's name, its
 * leading header bytes, the wanted form and a table of month names. Two tests walk one table of
 * names and headers: the first compares text, action and pair for the three forms, the second
 * whether the disk scale is stored. A third covers month codes without a month, which end in an
 * exception instead of a description. Name and header are passed as strings, so no file is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "disk/file_description.h"
#include "disk/marvix_stamp.h"
#include "disk/month_names.h"
#include "state/zentrova_module1.h"
#include "toolkit/failure.h"

namespace zentrova::disk {
namespace {

// Has cutMonthNames fill a fresh module and returns its table by value, so the table outlives m.
MonthNameTable months() {
    state::ZentrovaModule1 m;
    cutMonthNames(m);
    return m.MonthNames;
}

// The 20-byte header of an own file.
std::string header(const std::string& unit, const std::string& rates) {
    // Byte 8 is the unit digit and bytes 9 to 13 are the five rate flags: 8 + 1 + 5 + 6 = 20. The
    // length holds only while unit has one character and rates has five.
    return "ZENTROVA" + unit + rates + "AAAAAA";
}

struct Expected {
    std::string text;
    ScaleAction action;
    // Compared only when action is ShowPair; in the other rows its 0 has no meaning.
    int pair;
};

struct DescriptionCase {
    const char* what;
    std::string name;
    std::string header; // the first 20 bytes; activation is given the first 15
    Expected details;
    Expected selection;
    Expected activation;
};

constexpr auto Leave = ScaleAction::Leave;
constexpr auto HideAll = ScaleAction::HideAll;
constexpr auto Show = ScaleAction::ShowPair;

// These strings must stay above kCases: they are built at run time in order of definition, and the
// table copies them. The two spaces at the end belong to the text, as the stamp is joined straight
// on.
const std::string kOwn = "Source = P-Zentrova  ";
const std::string kVia = "Source = P-Marvix via P-Zentrova  ";
// Read from 12152001143005: month 12 (DEC), day 15, year 2001, then 14, 30 and 05 as the time.
const std::string kStamp = "15DEC2001 14:30:05";
const std::string kUnknownActivation = "Source unknown - Frequency Scale Not Quantifyable";
const std::string kLastUnknown = "Last selected file source unknown";

// Details and Selection name a rate from the first three flags whatever the unit digit says, while
// Activation goes by both. With unit 2 and flags 00010, Selection shows pair 0 and no rate, but
// Activation shows pair 3 and Normal. Where a rate is recognised, the pair is the position of its
// flag: 01000 gives 1. Two flags set, or none, give no rate name and pair 0.
const DescriptionCase kCases[] = {
    {"first unit Normal",
     "12152001143005.TZA",
     header("1", "01000"),
     {kOwn + kStamp + " Norm", Leave, 0},
     {kOwn + kStamp + " Norm", Show, 1},
     {kOwn + kStamp + " Normal", Show, 1}},
    {"first unit Slow",
     "12152001143005.TZA",
     header("1", "10000"),
     {kOwn + kStamp + " Slow", Leave, 0},
     {kOwn + kStamp + " Slow", Show, 0},
     {kOwn + kStamp + " Slow", Show, 0}},
    {"first unit V.Slow",
     "12152001143005.TZA",
     header("1", "00100"),
     {kOwn + kStamp + " V.Slow", Leave, 0},
     {kOwn + kStamp + " V.Slow", Show, 2},
     {kOwn + kStamp + " V.Slow", Show, 2}},
    {"second unit Normal: no short rate name",
     "12152001143005.TZA",
     header("2", "00010"),
     {kOwn + kStamp, Leave, 0},
     {kOwn + kStamp, Show, 0},
     {kVia + kStamp + " Normal", Show, 3}},
    {"second unit Slow",
     "12152001143005.TZA",
     header("2", "00001"),
     {kOwn + kStamp, Leave, 0},
     {kOwn + kStamp, Show, 0},
     {kVia + kStamp + " Slow", Show, 4}},
    {"second unit, no rate chosen",
     "12152001143005.TZA",
     header("2", "00000"),
     {kOwn + kStamp, Leave, 0},
     {kOwn + kStamp, Show, 0},
     {kVia + kStamp, Show, 0}},
    {"first unit, two rates ticked",
     "12152001143005.TZA",
     header("1", "11000"),
     {kOwn + kStamp, Leave, 0},
     {kOwn + kStamp, Show, 0},
     {kOwn + kStamp, Show, 0}},
    {"no unit digit: activation is the stamp alone",
     "12152001143005.TZA",
     header("0", "01000"),
     {kOwn + kStamp + " Norm", Leave, 0},
     {kOwn + kStamp + " Norm", Show, 1},
     {kStamp, Show, 0}},
    {"no header (a file of 20 bytes or less)",
     "12152001143005.TZA",
     "",
     {kOwn + kStamp, Leave, 0},
     {kOwn + kStamp, Show, 0},
     {kStamp, Show, 0}},
    {"header shorter than the rate offsets",
     "12152001143005.TZA",
     "ZENTROVA101",
     {kOwn + kStamp, Leave, 0},
     {kOwn + kStamp, Show, 0},
     {kOwn + kStamp, Show, 0}},
    {"month 00",
     "00152001143005.TZA",
     header("1", "01000"),
     {"Source unknown", Leave, 0},
     {"Source unknown", Leave, 0},
     {kUnknownActivation, HideAll, 0}},
    {"month 13",
     "13152001143005.TZA",
     header("1", "01000"),
     {"Source unknown", Leave, 0},
     {"Source unknown", Leave, 0},
     {kUnknownActivation, HideAll, 0}},
    {"month 1x reads as 1",
     "1x152001143005.TZA",
     header("1", "01000"),
     {kOwn + "15JAN2001 14:30:05 Norm", Leave, 0},
     {kOwn + "15JAN2001 14:30:05 Norm", Show, 1},
     {kOwn + "15JAN2001 14:30:05 Normal", Show, 1}},
    {"short own name takes what stands there",
     "0115.TZA",
     header("1", "01000"),
     {kOwn + "15JAN.TZA :: Norm", Leave, 0},
     {kOwn + "15JAN.TZA :: Norm", Show, 1},
     {kOwn + "15JAN.TZA :: Normal", Show, 1}},
    {"Marvix sample file",
     "15CE3007.W01",
     header("1", "01000"),
     {"Source = Marvix or P-Marvix 15DEC01 14:30.07", Leave, 0},
     {"Source = Marvix or P-Marvix 15DEC01 14:30.07 - Frequency Scale Not Quantifyable", HideAll,
      0},
     {"Source = Marvix or P-Marvix 15DEC01 14:30.07   Frequency Scale Not Quantifyable", HideAll,
      0}},
    {"Marvix simulation file",
     "SIMTEST1.QDK",
     "",
     {"Source = Marvix Simulation", Leave, 0},
     {"Source = Marvix Simulation - Frequency Scale Not Quantifyable", HideAll, 0},
     {"Source = Marvix Simulation - Frequency Scale Not Quantifyable", HideAll, 0}},
    {"any other file",
     "README.TXT",
     "",
     {kLastUnknown, Leave, 0},
     {kLastUnknown, Leave, 0},
     {kUnknownActivation, HideAll, 0}},
    {"Marvix name of 11 characters",
     "15CE3007.W0",
     "",
     {kLastUnknown, Leave, 0},
     {kLastUnknown, Leave, 0},
     {kUnknownActivation, HideAll, 0}},
    {"Marvix name of 13 characters",
     "15CE3007.W012",
     "",
     {kLastUnknown, Leave, 0},
     {kLastUnknown, Leave, 0},
     {kUnknownActivation, HideAll, 0}},
    {"Marvix name with a small w",
     "15CE3007.w01",
     "",
     {kLastUnknown, Leave, 0},
     {kLastUnknown, Leave, 0},
     {kUnknownActivation, HideAll, 0}},
    {"own name in small letters",
     "12152001143005.tza",
     header("1", "01000"),
     {kLastUnknown, Leave, 0},
     {kLastUnknown, Leave, 0},
     {kUnknownActivation, HideAll, 0}},
    {"simulation name in small letters",
     "SIMTEST1.qdk",
     "",
     {kLastUnknown, Leave, 0},
     {kLastUnknown, Leave, 0},
     {kUnknownActivation, HideAll, 0}},
};

void expectDescription(const FileDescription& got, const Expected& want) {
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.scaleAction, want.action);
    if (want.action == ScaleAction::ShowPair) {
        EXPECT_EQ(got.pair, want.pair);
    }
}

// Activation gets a 15-byte prefix, which still covers the unit digit and the five flags. substr
// clips at the end of a shorter header, so the 11-byte one passes unchanged; its byte 10 is a set
// flag, yet no form reads a rate from it.
TEST(FileDescriptionTest, ThreeFormsOfEveryKindOfName) {
    const auto table = months();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        expectDescription(describeFile(c.name, c.header, DescriptionForm::Details, table),
                          c.details);
        expectDescription(describeFile(c.name, c.header, DescriptionForm::Selection, table),
                          c.selection);
        expectDescription(
            describeFile(c.name, c.header.substr(0, 15), DescriptionForm::Activation, table),
            c.activation);
    }
}

// The wanted value is read off the expected Activation result, so a new row needs no extra field.
// An own name with a valid month stores the scale even when its header is empty; month 13 does
// not.
TEST(FileDescriptionTest, OnlyActivationOfAValidOwnFileStoresTheDiskScale) {
    const auto table = months();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const bool validOwn = c.activation.action == ScaleAction::ShowPair;
        EXPECT_EQ(describeFile(c.name, c.header.substr(0, 15), DescriptionForm::Activation, table)
                      .storesDiskScale,
                  validOwn);
        EXPECT_FALSE(
            describeFile(c.name, c.header, DescriptionForm::Selection, table).storesDiskScale);
    }
}

// The third character is the month code, with C as 12 for December. D is therefore 13, one past
// the last month, and / stands just before 0 in ASCII.
TEST(FileDescriptionTest, AMarvixMonthCodeWithoutAMonthFailsInEveryForm) {
    const auto table = months();
    for (const char* name : {"15DE3007.W01", "15/E3007.W01"}) {
        for (auto form :
             {DescriptionForm::Details, DescriptionForm::Selection, DescriptionForm::Activation}) {
            SCOPED_TRACE(name);
            try {
                describeFile(name, "", form, table);
                // Reached only when nothing was thrown; without it, a form that accepted the name
                // would pass.
                ADD_FAILURE() << "no failure";
            } catch (const toolkit::Failure& f) {
                EXPECT_EQ(f.code(), toolkit::failure_codes::SubscriptOutOfRange);
            }
        }
    }
}

} // namespace
} // namespace zentrova::disk
