/*
 * Checks which mount points in the text of a mount table count as volumes, with the table given as
 * a string so that the result does not depend on the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mount_table.h"

namespace zentrova::platform {
namespace {

TEST(MountTableTest, TakesTheVolumeMountPointsSortedAndOnce) {
    // The second field is the mount point, and \040 in it is a space written in octal. /mnt/backup
    // stands twice but is listed once. /media and /run/media/bob are only the folders that hold
    // volumes and are left out, as are the empty line and the one without a mount point.
    const std::string table = "/dev/sda1 / ext4 rw,relatime 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "/dev/sdb1 /media/alice/USB\\040STICK vfat rw 0 0\n"
                              "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
                              "/dev/sdd1 /media/cdrom iso9660 ro 0 0\n"
                              "/dev/sde1 /run/media/bob/CAMERA vfat rw 0 0\n"
                              "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
                              "tmpfs /mnt/backup/deeper tmpfs rw 0 0\n"
                              "tmpfs /media tmpfs rw 0 0\n"
                              "tmpfs /run/media/bob tmpfs rw 0 0\n"
                              "/dev/sdf1 /home ext4 rw 0 0\n"
                              "\n"
                              "broken-line-without-mount-point\n";
    const std::vector<std::string> expected{"/media/alice/USB STICK", "/media/cdrom", "/mnt/backup",
                                            "/run/media/bob/CAMERA"};
    EXPECT_EQ(volumeMountPoints(table), expected);
}

} // namespace
} // namespace zentrova::platform
