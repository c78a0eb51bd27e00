#include "disk/file_selection.h"

#include "disk/batch_layout.h"
#include "disk/directory_nav.h"
#include "disk/directory_window.h"
#include "disk/file_description.h"
#include "disk/wav_file.h"
#include "state/scale_captions.h"
#include "state/settings_writer.h"
#include "state/text_lines.h"

#include <limits>
#include <optional>

#include "platform/platform_failure.h"

namespace zentrova::disk {

namespace tk = toolkit;

namespace {

struct FileFacts {
    std::int64_t length = 0;
    std::string header;
    std::optional<formats::WavInfo> wav; // when the slot plays the file as WAV
};

// Opens the file the user clicked read-only, with ErrorContext naming it as shown, and
// takes its length and, when its byte count is above 20, its header; a WAV file's
// header is checked. A file whose byte count does not fit the slots' count is refused
// as an overflow.
FileFacts readFacts(state::Context& c, const std::string& shown) {
    c.m.ErrorContext = shown;
    const SampleFileReader file(c.fs.hostFile(selectedFile(c)));
    if (file.length() - kTrailerBytes > std::numeric_limits<state::Int32>::max()) {
        throw platform::platformFailure(tk::failure_codes::Overflow);
    }
    FileFacts facts{
        file.length(), file.headerText(HeaderUse::Description),
        wavHeaderFor(file, c.dir.get<tk::FileList>("File1").fileName(), c.m.CurrentSlot)};
    c.m.ErrorContext.clear();
    return facts;
}

// Whether the file holds enough to play: a WAV file one batch of frames, any other the
// least byte count.
bool enoughToPlay(const FileFacts& facts, std::int64_t count) {
    return facts.wav ? wavBatches(*facts.wav) > 0 : count >= kLeastByteCount;
}

FileDescription describeFacts(const state::Context& c, const std::string& name,
                              const FileFacts& facts, DescriptionForm form) {
    return facts.wav ? describeWav(*facts.wav, form)
                     : describeFile(name, facts.header, form, c.m.MonthNames);
}

std::string fileName(const state::Context& c) {
    return c.dir.get<tk::FileList>("File1").fileName();
}

std::string withName(std::string folder, const std::string& name) {
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder + name;
}

} // namespace

std::string selectedFullPath(const state::Context& c) {
    return state::upperCase(selectedFile(c));
}

std::string selectedFile(const state::Context& c) {
    return withName(c.dir.get<tk::FileList>("File1").path(), fileName(c));
}

std::int64_t usableByteCount(std::int64_t length, int slot) {
    const std::int64_t count = length - kTrailerBytes;
    const std::int64_t samples = slot == kOwnFileSlot ? count : count / 2;
    return samples < 2 ? 0 : count;
}

void File1_Click(DiskPath& d) {
    state::Context& c = d.c;
    const std::string path = selectedFullPath(c);
    d.playback.close();
    auto& name = c.dir.get<tk::TextBox>("Text1");
    auto& bytes = c.dir.get<tk::Label>("Label2");
    auto& source = c.dir.get<tk::Label>("Label1");
    FileFacts facts;
    try {
        facts = readFacts(c, path);
    } catch (const tk::Failure& f) {
        // The details name the file that was refused, so that none of another file's
        // stay beside the report.
        name.setText(fileName(c));
        c.m.SelectedPath = path;
        bytes.setCaption("");
        source.setCaption("");
        report(c, f);
        return;
    }
    const std::int64_t count = usableByteCount(facts.length, c.m.CurrentSlot);
    name.setText(fileName(c));
    c.m.SelectedPath = path;
    bytes.setCaption("File bytes = " + std::to_string(count));
    if (!enoughToPlay(facts, count)) {
        bytes.setCaption("NOT ENOUGH BYTES IN FILE! = " + std::to_string(count));
        source.setCaption("");
        c.platform.beep();
        return;
    }
    try {
        source.setCaption(describeFacts(c, fileName(c), facts, DescriptionForm::Details).text);
    } catch (const tk::Failure& f) {
        source.setCaption("");
        report(c, f);
    }
}

void File1_dblClick(DiskPath& d) {
    state::Context& c = d.c;
    const int k = c.m.CurrentSlot;
    const auto s = static_cast<std::size_t>(k);
    const std::string path = selectedFullPath(c);
    // The folder is noted in the history and the settings on leaving: one that cannot
    // be kept there is not chosen from.
    if (!storableOrReported(c, c.dir.get<tk::DirList>("Dir1").path()) ||
        !storableOrReported(c, c.dir.get<tk::FileList>("File1").path())) {
        return;
    }
    d.playback.close();
    FileFacts facts;
    try {
        facts = readFacts(c, path);
    } catch (const tk::Failure& f) {
        report(c, f); // the slot keeps the file it had
        return;
    }
    c.m.SlotDrive[s] = c.dir.get<tk::DirList>("Dir1").path();
    c.m.SlotPath[s] = path;
    c.m.SlotFile[s] = selectedFile(c);
    c.m.SlotName[s] = fileName(c);
    c.m.SlotBytes[s] = static_cast<state::Int32>(facts.length - kTrailerBytes);
    const std::int64_t count = usableByteCount(facts.length, k);
    if (!enoughToPlay(facts, count)) {
        c.dir.get<tk::Label>("Label2").setCaption("NOT ENOUGH BYTES IN FILE!");
        c.platform.beep();
        return;
    }
    FileDescription selection;
    try {
        selection = describeFacts(c, c.m.SlotName[s], facts, DescriptionForm::Selection);
    } catch (const tk::Failure& f) {
        report(c, f);
        return;
    }
    showDiskMode(c);
    c.main.get<tk::ProgressBar>("ProgressBar1").setRange(1, static_cast<double>(count));
    c.m.PendingSlot = static_cast<state::Int16>(k);
    applyDescription(c, selection);
    for (std::size_t i = 0; i < 4; ++i) {
        c.main.get<tk::Label>("Named", static_cast<int>(i)).setCaption(c.m.SlotName[i]);
        c.main.get<tk::Label>("Bytes", static_cast<int>(i))
            .setCaption(std::to_string(c.m.SlotBytes[i]));
    }
    auto& fileClass = c.main.get<tk::Label>("FileClass");
    auto& button = c.main.get<tk::OptionButton>("Option2", k);
    const bool activates = !button.value();
    button.select(); // activation sets FileClass to its own description
    if (!activates) {
        fileClass.setCaption(selection.text);
    }
    state::saveDefaultsOrReport(c);
    c.m.FilePosition = 0;
    Quit_Click(d);
}

void wireFileSelection(DiskPath& d) {
    auto& list = d.c.dir.get<tk::FileList>("File1");
    list.onClick([&d] { File1_Click(d); });
    list.onDblClick([&d] { File1_dblClick(d); });
}

} // namespace zentrova::disk
