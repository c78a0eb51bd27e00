/*
 * Checks how pairs of a letter and a host folder become a table of drives, how a drive is found by
 * its letter, and which drive owns a host path. Up to the last test the maps are built from
 * literal pairs, and no folder is created for them. The last test reads the real machine, so it
 * checks only what does not depend on the volumes mounted there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/drive_map.h"

namespace zentrova::platform {
namespace {

TEST(DriveMapTest, DesignationsBeginWithTheSmallLetterAndAColon) {
    struct Case {
        char letter;
        const char* root;
        const char* designation;
    };
    const std::vector<Case> cases{
        {'C', "/", "c: [/]"},
        {'d', "/media/usb", "d: [usb]"},
        {'E', "/media/alice/USB STICK/", "e: [USB STICK]"},
        {'F', "/mnt/backup/./", "f: [backup]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driveDesignation(c.letter, c.root), c.designation) << c.root;
    }
}

TEST(DriveMapTest, KeepsDrivesInLetterOrderAndFindsThemInEitherCase) {
    // The pairs come in as e, C, D, with a slash after the root of D:. The map sorts them by
    // letter, stores capitals and drops the slash.
    const DriveMap map({{'e', "/mnt/e"}, {'C', "/"}, {'D', "/media/usb/"}});
    std::vector<std::string> designations;
    for (const Drive& d : map.drives()) {
        designations.push_back(d.designation);
    }
    EXPECT_EQ(designations, (std::vector<std::string>{"c: [/]", "d: [usb]", "e: [e]"}));
    ASSERT_NE(map.find('d'), nullptr);
    EXPECT_EQ(map.find('d')->letter, 'D');
    EXPECT_EQ(map.find('D')->root, "/media/usb");
    EXPECT_EQ(map.find('Z'), nullptr);
}

TEST(DriveMapTest, RefusesAMapThatNamesALetterTwiceOrNoLetter) {
    using Pairs = std::vector<std::pair<char, std::filesystem::path>>;
    EXPECT_THROW(DriveMap(Pairs{{'C', "/"}, {'c', "/mnt"}}), std::invalid_argument);
    EXPECT_THROW(DriveMap(Pairs{{'1', "/"}}), std::invalid_argument);
}

TEST(DriveMapTest, TheOwnerOfAHostPathIsTheDriveWithTheDeepestRootHoldingIt) {
    const DriveMap map({{'C', "/"}, {'D', "/media/usb"}, {'E', "/media/usb2"}});
    struct Case {
        const char* host;
        char letter;
    };
    // /media/usb22 begins with the text of both /media/usb and /media/usb2, yet neither folder
    // holds it. Roots match by whole path parts, so it falls to C:.
    const std::vector<Case> cases{
        {"/", 'C'},
        {"/home/alice", 'C'},
        {"/media/usb", 'D'},
        {"/media/usb/DATA/x.TZA", 'D'},
        {"/media/usb2/x", 'E'},
        {"/media/usb22", 'C'},
    };
    for (const Case& c : cases) {
        const Drive* d = map.owner(c.host);
        ASSERT_NE(d, nullptr) << c.host;
        EXPECT_EQ(d->letter, c.letter) << c.host;
    }
    // Without a drive at / a path can have no owner, which gives a null pointer and no exception.
    EXPECT_EQ(DriveMap({{'D', "/media/usb"}}).owner("/home"), nullptr);
}

TEST(DriveMapTest, TheHostMapHasTheRootFolderAsDriveC) {
    const DriveMap map = DriveMap::host();
    ASSERT_FALSE(map.drives().empty());
    EXPECT_EQ(map.drives().front().letter, 'C');
    EXPECT_EQ(map.drives().front().root, "/");
    EXPECT_EQ(map.drives().front().designation, "c: [/]");
    // C to Z makes 24 letters, the most that a map starting at C: can hold.
    EXPECT_LE(map.drives().size(), 24u);
}

} // namespace
} // namespace zentrova::platform
