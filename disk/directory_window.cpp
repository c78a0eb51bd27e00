#include "disk/directory_window.h"

#include <algorithm>

#include "disk/directory_nav.h"
#include "disk/sample_file_reader.h"
#include "platform/atomic_file.h"
#include "state/support_files.h"
#include "state/text_lines.h"

namespace zentrova::disk {

namespace tk = toolkit;

namespace {

// Writes the cleaned history and makes it the box's list and History.
void writeHistory(state::Context& c) {
    std::vector<std::string> entries(c.m.History.begin() + 1,
                                     c.m.History.begin() + 1 + c.m.HistoryCount);
    const std::vector<std::string> kept = cleanHistory(std::move(entries));
    auto& combo = c.dir.get<tk::ComboBox>("Combo1");
    combo.clear();
    std::fill(c.m.History.begin(), c.m.History.end(), std::string());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        combo.addItem(kept[i]);
        c.m.History[i + 1] = kept[i];
    }
    c.m.HistoryCount = static_cast<state::Int16>(kept.size());
    try {
        c.writer.replace(c.supportFile(state::kHistoryFile), state::formatHistory(kept));
    } catch (const tk::Failure& f) {
        c.m.ErrorContext = state::kHistoryFile;
        report(c, f);
    }
}

} // namespace

std::vector<std::string> cleanHistory(std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> kept;
    std::string last;
    for (auto& e : entries) {
        if (e.empty() || e == last) {
            continue;
        }
        last = e;
        kept.push_back(std::move(e));
    }
    return kept;
}

void Combo1_click(DiskPath& d) {
    state::Context& c = d.c;
    const std::string folder = c.dir.get<tk::ComboBox>("Combo1").text();
    try {
        // A folder that is gone or cannot be read is reported once, before either list
        // moves, so the drive and folder lists stay on one drive.
        c.m.ErrorContext = folder;
        c.fs.subfolders(c.fs.resolveFolder(folder));
        c.dir.get<tk::DriveList>("Drive1").setDrive(c.m.CurrentDrive);
        c.m.ErrorContext = folder;
        c.dir.get<tk::DirList>("Dir1").setPath(folder);
    } catch (const tk::Failure& f) {
        report(c, f); // a folder that is gone: the lists keep what they showed
        return;
    }
    c.m.CurrentPath = folder;
    dirshow(c);
}

void Notes_Click(DiskPath& d) {
    state::Context& c = d.c;
    c.m.ErrorContext = kNotesFileName;
    try {
        const auto path = c.supportFile(kNotesFileName);
        {
            const SampleFileReader exists(path.string()); // opened to see that it is there
        }
        state::Context::run(c.call.closeAllFiles);
        // The notes are there: a failure from here on is the viewer's, and says so.
        c.m.ErrorContext = std::string("Text viewer for ") + kNotesFileName;
        c.platform.startTextViewer(path.string());
    } catch (const tk::Failure& f) {
        report(c, f);
        state::Context::run(c.call.closeAllFiles);
        return;
    }
    c.m.ErrorContext.clear();
    c.main.get<tk::Timer>("Timer1").setEnabled(true);
}

void Text1_DblClick(DiskPath& d) {
    d.c.platform.beep();
    d.c.platform.messageBox("Full path name = \r\r" + d.c.m.SelectedPath, tk::MsgIcon::Information);
}

void Quit_Click(DiskPath& d) {
    state::Context& c = d.c;
    const std::string folder = state::upperCase(c.dir.get<tk::DirList>("Dir1").path());
    if (isHomeSubfolder(c, folder) && noteFolder(c, folder)) {
        c.m.CurrentPath = folder;
    }
    auto& combo = c.dir.get<tk::ComboBox>("Combo1");
    const std::string noted = combo.text();
    writeHistory(c);
    state::Context::run(c.call.closeAllFiles);
    combo.setText(noted);
    c.dir.hide();
    c.main.show();
    c.m.FilePosition = 0;
    if (c.m.DirectorySlot < state::kSlots) {
        c.m.CurrentSlot = c.m.DirectorySlot;
    }
    c.main.get<tk::Timer>("Timer1").setEnabled(true);
    replot(c);
}

void wireDirectoryWindow(DiskPath& d) {
    state::Context& c = d.c;
    c.dir.get<tk::ComboBox>("Combo1").onClick([&d] { Combo1_click(d); });
    c.dir.get<tk::CheckBox>("FilterBox").onClick([&c] { dirshow(c); });
    c.dir.get<tk::TextBox>("Text2").onChange([&c] { dirshow(c); });
    c.dir.get<tk::CommandButton>("RefreshA").onClick([&c] { dirshow(c); });
    c.dir.get<tk::CommandButton>("Notes").onClick([&d] { Notes_Click(d); });
    c.dir.get<tk::TextBox>("Text1").onDblClick([&d] { Text1_DblClick(d); });
    c.dir.get<tk::CommandButton>("Quit").onClick([&d] { Quit_Click(d); });
    // The frame's close button leaves as EXIT does, so the timer is never left off.
    c.dir.onClose([&d] { Quit_Click(d); });
    c.dir.get<tk::DirList>("Dir1").onFailure([&c](const tk::Failure& f) {
        c.m.ErrorContext = "Problem Trying to Change Directory Path";
        report(c, f);
    });
}

} // namespace zentrova::disk
