#include "disk/directory_nav.h"

#include "state/text_lines.h"

#include <algorithm>
#include <cctype>

#include "disk/disk_path.h"
#include "platform/platform_failure.h"
#include "toolkit/failure.h"

namespace zentrova::disk {

using state::upperCase;

namespace tk = toolkit;

namespace {

constexpr const char* kUnstorableText =
    "A folder whose name holds a line break cannot be kept in the settings or the "
    "history. Rename it to choose files from it";

bool holdsLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

std::string lastChars(const std::string& s, std::size_t n) {
    return s.size() <= n ? s : s.substr(s.size() - n);
}

void Dir1_Change(state::Context& c) {
    c.m.ErrorContext = "Problem Trying to Change Directory Path";
    const auto& dir1 = c.dir.get<tk::DirList>("Dir1");
    c.dir.get<tk::FileList>("File1").setPath(dir1.path());
    const std::string f = upperCase(dir1.path());
    if (isHomeSubfolder(c, f)) {
        noteFolder(c, f);
    }
    if (f.compare(0, 3, c.m.CurrentDrive) == 0) {
        c.m.CurrentPath = f;
    }
    c.m.ErrorContext.clear();
}

void Drive1_Change(state::Context& c) {
    auto& drive1 = c.dir.get<tk::DriveList>("Drive1");
    auto& dir1 = c.dir.get<tk::DirList>("Dir1");
    c.m.ErrorContext = "Problem Trying to Change Drive";
    try {
        const char letter = static_cast<char>(std::toupper(
            static_cast<unsigned char>(drive1.drive().empty() ? ' ' : drive1.drive()[0])));
        if (c.m.CurrentDrive.empty() || letter != c.m.CurrentDrive[0]) {
            dir1.setPath(std::string(1, letter) + ":");
        } else {
            dir1.setPath(c.dir.get<tk::ComboBox>("Combo1").text());
        }
    } catch (const tk::Failure& f) {
        if (!c.call.waitresponse || c.m.Loading == 1) {
            throw; // during start-up a failure ends the start with its fatal message
        }
        c.call.waitresponse(f.code(), f.description());
        drive1.setDrive(c.m.CurrentDrive);
        return;
    }
    dirshow(c);
    c.m.ErrorContext.clear();
}

} // namespace

bool storableOrReported(state::Context& c, const std::string& folder) {
    if (!holdsLineBreak(folder)) {
        return true;
    }
    const std::string context = c.m.ErrorContext;
    c.m.ErrorContext = folder;
    c.m.SystemErrorText = kUnstorableText;
    report(c, platform::platformFailure(tk::failure_codes::BadFileName));
    c.m.ErrorContext = context;
    return false;
}

bool isHomeSubfolder(const state::Context& c, const std::string& f) {
    return f.size() > 3 && f.compare(0, 3, c.m.CurrentDrive) == 0;
}

bool noteFolder(state::Context& c, const std::string& folder) {
    if (!storableOrReported(c, folder)) {
        return false;
    }
    auto& combo = c.dir.get<tk::ComboBox>("Combo1");
    combo.setText(folder);
    for (int i = 0; i <= c.m.HistoryCount; ++i) {
        if (upperCase(c.m.History[static_cast<std::size_t>(i)]) == folder) {
            return true;
        }
    }
    if (c.m.HistoryCount >= state::kHistoryRoom) {
        return true; // the history holds 100 folders; further ones are not kept
    }
    combo.addItem(folder);
    ++c.m.HistoryCount;
    c.m.History[static_cast<std::size_t>(c.m.HistoryCount)] = folder;
    return true;
}

void dirshow(state::Context& c) {
    try {
        c.dir.get<tk::Label>("Defaultharddrive")
            .setCaption("Hard Drive = " + c.m.CurrentDrive.substr(0, 2));
        c.dir.get<tk::Label>("Label20").setCaption(lastChars(c.m.FileFilter, 3));
        c.dir.setBackColor(tk::colors::LightGrey);
        const std::string folder = c.dir.get<tk::DirList>("Dir1").path();
        // The box's text becomes the settings' fourth line; a name with a line break,
        // already reported where the list went to it, is kept out of it.
        if (folder.compare(0, 3, c.m.CurrentDrive) == 0 && !holdsLineBreak(folder)) {
            c.dir.get<tk::ComboBox>("Combo1").setText(folder);
        }
        auto& file1 = c.dir.get<tk::FileList>("File1");
        file1.setPattern("*.???");
        const bool filtered = c.dir.get<tk::CheckBox>("FilterBox").value() != 0;
        file1.setPattern(filtered ? c.dir.get<tk::TextBox>("Text2").text() + c.m.FileFilter
                                  : c.m.FileFilter);
        const auto slot = static_cast<std::size_t>(c.m.CurrentSlot);
        c.dir.get<tk::TextBox>("Text1").setText(c.m.SlotName[slot]);
        c.dir.get<tk::Label>("Label2").setCaption("File bytes = " +
                                                  std::to_string(c.m.SlotBytes[slot]));
    } catch (const tk::Failure& f) {
        if (!c.call.waitresponse || c.m.Loading == 1) {
            throw; // during start-up a failure ends the start with its fatal message
        }
        c.call.waitresponse(f.code(), f.description());
    }
}

void wireDirectoryNavigation(state::Context& c) {
    c.dir.get<tk::DirList>("Dir1").onChange([&c] { Dir1_Change(c); });
    c.dir.get<tk::DriveList>("Drive1").onChange([&c] { Drive1_Change(c); });
}

} // namespace zentrova::disk
