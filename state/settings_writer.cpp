#include "state/settings_writer.h"

#include "platform/atomic_file.h"
#include "state/support_files.h"
#include "toolkit/failure.h"

namespace zentrova::state {

void SaveDefaults(Context& c) {
    Context::run(c.call.closeAllFiles);
    c.m.FilePosition = 0;
    // Only a drive root is kept as the home drive.
    if (c.m.CurrentPath.size() != 3) {
        c.m.CurrentPath = "C:\\";
    }
    const auto& combo = c.dir.get<toolkit::ComboBox>("Combo1");
    c.writer.replace(c.supportFile(kSettingsFile),
                     formatSettings(c.m.PortData, c.m.SelectedUnit, c.m.CurrentPath, combo.text()));
}

} // namespace zentrova::state

namespace zentrova::state {

bool saveDefaultsOrReport(Context& c) {
    if (c.m.Loading == 1) {
        SaveDefaults(c);
        return true;
    }
    try {
        SaveDefaults(c);
        return true;
    } catch (const toolkit::Failure& failure) {
        c.m.ErrorContext = kSettingsFile;
        if (c.call.waitresponse) {
            c.call.waitresponse(failure.code(), failure.description());
        }
        return false;
    }
}

} // namespace zentrova::state
