#include "core/home_drive.h"

#include "disk/directory_nav.h"
#include "state/text_lines.h"
#include "state/settings_writer.h"
#include "toolkit/failure.h"

#include <memory>

namespace zentrova::core {

namespace tk = toolkit;

namespace {

void homeDriveChanged(state::Context& c) {
    const std::string designation = c.main.get<tk::DriveList>("Drive1").drive();
    // The designation begins with the letter and the colon: "c: [/]" gives C:\.
    const std::string drive = state::upperCase(designation.substr(0, 2)) + "\\";
    // Reach the drive's folder before anything changes: a volume that has gone leaves
    // the home drive, and so the settings file, as they were.
    c.fs.resolveFolder(drive);
    c.m.CurrentDrive = drive;
    c.m.CurrentPath = c.m.CurrentDrive;
    c.dir.get<tk::ComboBox>("Combo1").addItem(c.m.CurrentPath);
    c.dir.get<tk::DirList>("Dir1").setPath(c.m.CurrentPath);
    c.dir.get<tk::DriveList>("Drive1").setDrive(c.m.CurrentDrive);
    state::SaveDefaults(c);
}

} // namespace

void wireHomeDrive(state::Context& c) {
    // Set while the list is put back after a failed change: that is no change of drive.
    auto puttingBack = std::make_shared<bool>(false);
    c.main.get<tk::DriveList>("Drive1").onChange([&c, puttingBack] {
        if (*puttingBack) {
            return;
        }
        if (c.m.Loading == 1 || !c.call.waitresponse) {
            homeDriveChanged(c); // during start-up a failure ends the start
            return;
        }
        try {
            homeDriveChanged(c);
        } catch (const tk::Failure& f) {
            c.m.ErrorContext = "Problem Trying to Change Drive";
            c.call.waitresponse(f.code(), f.description());
            // The list goes back to the home drive that is still in use.
            *puttingBack = true;
            try {
                c.main.get<tk::DriveList>("Drive1").setDrive(c.m.CurrentDrive);
            } catch (...) {
                *puttingBack = false;
                throw;
            }
            *puttingBack = false;
        }
    });
}

} // namespace zentrova::core
