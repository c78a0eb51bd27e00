#include "disk/playback.h"

#include "disk/batch_layout.h"
#include "disk/directory_nav.h"
#include "disk/file_description.h"
#include "disk/wav_file.h"
#include "state/scale_captions.h"

namespace zentrova::disk {

namespace tk = toolkit;
namespace fc = toolkit::failure_codes;

namespace {

constexpr int kNoSlot = 4;

const char* kNoFileWarning = "No file selected yet\r"
                             "Choose one via the green directory buttons\r"
                             "or via the circular buttons if a named file is shown";

tk::OptionButton& slotButton(state::Context& c, int k) {
    return c.main.get<tk::OptionButton>("Option2", k);
}

tk::CheckBox& diskRun(state::Context& c) {
    return c.main.get<tk::CheckBox>("ContinuousButton1");
}

tk::Timer& mainTimer(state::Context& c) {
    return c.main.get<tk::Timer>("Timer1");
}

void setProgress(state::Context& c, double value) {
    c.main.get<tk::ProgressBar>("ProgressBar1").setValue(value);
}

void warnNoFile(state::Context& c) {
    c.platform.beep();
    c.platform.messageBox(kNoFileWarning, tk::MsgIcon::Exclamation);
    replot(c);
}

// Steps 3 to 7 of opening the directory window; Dir1 is moved to the slot's folder.
bool prepareDirectory(DiskPath& d, int k) {
    state::Context& c = d.c;
    auto& combo = c.dir.get<tk::ComboBox>("Combo1");
    if (combo.listCount() == 0) {
        combo.clear();
        for (int i = 1; i <= c.m.HistoryCount; ++i) {
            combo.addItem(c.m.History[static_cast<std::size_t>(i)]);
        }
        combo.setText(c.m.History[1]);
        c.dir.setBackColor(tk::colors::LightGrey);
    }
    auto& folder = c.m.SlotDrive[static_cast<std::size_t>(k)];
    if (folder.empty()) {
        folder = c.m.CurrentDrive;
    }
    c.m.ErrorContext = folder;
    c.dir.show();
    if (c.m.DirectorySlot == k) {
        return true;
    }
    for (;;) {
        try {
            if (folder != c.m.CurrentDrive) {
                c.dir.get<tk::DirList>("Dir1").setPath(folder);
            }
            break;
        } catch (const tk::Failure& f) {
            const int code = f.code();
            if (code != fc::DeviceUnavailable && code != fc::DiskNotReady &&
                code != fc::PathNotFound) {
                report(c, f);
                c.dir.hide();
                return false;
            }
            const auto answer =
                c.platform.messageBox("Drive not ready for\r" + c.m.ErrorContext,
                                      tk::MsgIcon::Exclamation, tk::MsgButtons::RetryCancel);
            if (answer != tk::MsgAnswer::Retry) {
                folder = c.m.CurrentDrive;
                c.m.ErrorContext = c.m.CurrentDrive;
                return false;
            }
        }
    }
    c.dir.get<tk::Label>("Label1").setCaption("");
    dirshow(c);
    c.m.DirectorySlot = static_cast<state::Int16>(k);
    c.m.SelectedPath = c.m.SlotPath[static_cast<std::size_t>(k)];
    return true;
}

// Steps 3 to 9 of activation; throws on a failure.
void activate(DiskPath& d, int k) {
    state::Context& c = d.c;
    const auto s = static_cast<std::size_t>(k);
    d.playback.close();
    c.m.FilePosition = 0;
    std::string header;
    std::optional<formats::WavInfo> wav;
    {
        const SampleFileReader file(c.fs.hostFile(c.m.SlotFile[s]));
        header = file.headerText(HeaderUse::Activation);
        wav = wavHeaderFor(file, c.m.SlotName[s], k);
    }
    c.m.PendingSlot = static_cast<state::Int16>(k);
    c.m.CurrentSlot = static_cast<state::Int16>(k);
    diskRun(c).tick();
    state::Context::run(c.call.otherSourceTaken);
    c.m.DataSource = 1;
    c.m.FilePosition = 0;
    const FileDescription description =
        wav ? describeWav(*wav, DescriptionForm::Activation)
            : describeFile(c.m.SlotName[s], header, DescriptionForm::Activation, c.m.MonthNames);
    applyDescription(c, description);
    d.slotScale[s] = playedScale(c.m.SlotName[s], description, k);
    c.main.get<tk::Label>("FileClass").setCaption(description.text);
}

void activationFailed(DiskPath& d, int k, int activeBefore, const tk::Failure& f) {
    state::Context& c = d.c;
    d.playback.close();
    c.m.FilePosition = 0;
    report(c, f);
    if (f.code() == fc::FileNotFound || f.code() == fc::PathNotFound) {
        if (activeBefore == kNoSlot || activeBefore == k) {
            slotButton(c, k).setValue(false);
            c.m.PendingSlot = kNoSlot;
        } else {
            slotButton(c, activeBefore).select(); // activates it anew
        }
        return;
    }
    diskRun(c).untick();
}

// Steps 5 and 6 of PlotDisk: the next batch of bytes from the playback file.
std::string nextBatch(DiskPath& d, int slot, int bytes) {
    state::Context& c = d.c;
    if (c.m.FilePosition == 0 || !d.playback.isOpen()) {
        d.playback.open(c.fs.hostFile(c.m.SlotFile[static_cast<std::size_t>(slot)]));
        const auto length = static_cast<double>(d.playback.length());
        c.main.get<tk::ProgressBar>("ProgressBar1").setRange(1, length + 20);
        c.m.UnitReady = 1;
        d.playback.read(0, kHeaderBytes); // the header, read and passed over
        c.m.FilePosition = kHeaderBytes;
    }
    std::string batch = d.playback.read(c.m.FilePosition, static_cast<std::size_t>(bytes));
    c.m.FilePosition += bytes;
    return batch;
}

// The next batch of a WAV file: its frames from after its header, batch by batch, a
// new pass (the file opened and its header checked again) after the last whole batch.
void playWavBatch(DiskPath& d, int slot) {
    state::Context& c = d.c;
    if (c.m.FilePosition != 0 && d.playback.isOpen() && d.playingWav &&
        c.m.FilePosition + std::int64_t(wavBatchBytes(*d.playingWav)) >
            wavBatchOffset(*d.playingWav, wavBatches(*d.playingWav))) {
        c.m.FilePosition = 0;
    }
    if (c.m.FilePosition == 0 || !d.playback.isOpen() || !d.playingWav) {
        d.playingWav.reset();
        d.playback.open(c.fs.hostFile(c.m.SlotFile[static_cast<std::size_t>(slot)]));
        const formats::WavInfo info = readWavHeader(d.playback.reader());
        if (wavBatches(info) == 0) {
            throw tk::Failure(fc::InputPastEnd,
                              "Input past end of file: " + std::to_string(info.frames) +
                                  " frames, fewer than one batch of " +
                                  std::to_string(kBatchSamples));
        }
        c.main.get<tk::ProgressBar>("ProgressBar1")
            .setRange(1, static_cast<double>(d.playback.length()) + 20);
        c.m.UnitReady = 1;
        c.m.FilePosition = static_cast<state::Int32>(info.dataOffset);
        d.playingWav = info;
    }
    const std::string batch = d.playback.read(c.m.FilePosition, wavBatchBytes(*d.playingWav));
    c.m.FilePosition += static_cast<state::Int32>(batch.size());
    setProgress(c, c.m.FilePosition);
    takeWavBatch(c.m, batch, *d.playingWav, 0);
    takeWavValues(c.shown.values, batch, *d.playingWav, 0);
    c.shown.scale = wavScale(*d.playingWav);
}

void playSampleBatch(DiskPath& d, int slot) {
    state::Context& c = d.c;
    const int bytes = slotBatchBytes(c.m, slot);
    if (c.m.FilePosition + bytes > c.m.SlotBytes[static_cast<std::size_t>(slot)]) {
        c.m.FilePosition = 0;
    }
    const std::string batch = nextBatch(d, slot, bytes);
    setProgress(c, c.m.FilePosition);
    takeBatch(c.m, batch, layoutForSlot(slot));
    // Samples is the batch itself.
    c.shown.values.clear();
    c.shown.scale = state::SampleScale::eightBit();
}

// The batch just read: from the slot's file, at the rate its description gives.
void noteBatch(DiskPath& d, int slot) {
    state::ShownBatch& b = d.c.shown;
    const auto s = static_cast<std::size_t>(slot);
    b.taken = true;
    ++b.serial;
    b.source = d.c.m.SlotName[s];
    b.origin = "slot " + std::to_string(slot) + " " + d.c.m.SlotFile[s];
    b.scalePair = d.slotScale[s].pair;
    b.stride = d.slotScale[s].stride;
    b.rateHz.reset();
    if (playsAsWav(d.c.m.SlotName[s], slot) && d.playingWav) {
        b.rateHz = d.playingWav->rate;
    }
    b.when = d.c.platform.now();
}

} // namespace

int slotBatchBytes(const state::ZentrovaModule1& m, int slot) {
    return slot == kOwnFileSlot ? m.SampleCount : 2 * m.SampleCount;
}

void PSDirectory_Click(DiskPath& d, int k) {
    state::Context& c = d.c;
    diskRun(c).untick();
    c.m.PendingSlot = kNoSlot;
    c.main.get<tk::Label>("FileClass").setCaption("");
    setProgress(c, 1);
    c.m.FilePosition = 0;
    for (int i = 0; i < 4; ++i) {
        slotButton(c, i).setValue(false);
    }
    mainTimer(c).setEnabled(false);
    c.m.CurrentSlot = static_cast<state::Int16>(k);
    c.m.FileFilter = slotPattern(k);
    prepareDirectory(d, k);
}

void Option2_Click(DiskPath& d, int k) {
    state::Context& c = d.c;
    if (!slotButton(c, k).value()) {
        return;
    }
    const auto s = static_cast<std::size_t>(k);
    const int activeBefore = c.m.PendingSlot;
    c.m.ErrorContext = c.m.SlotName[s];
    if (c.m.SlotBytes[s] == 0) {
        c.platform.beep();
        c.main.get<tk::Label>("FileClass").setCaption("");
        setProgress(c, 1);
        c.m.FilePosition = 0;
        c.platform.messageBox("No file for this path selected\rChoose another option",
                              tk::MsgIcon::Information);
        diskRun(c).untick();
        c.m.PendingSlot = kNoSlot;
        slotButton(c, k).setValue(false);
        replot(c);
        return;
    }
    try {
        activate(d, k);
    } catch (const tk::Failure& f) {
        activationFailed(d, k, activeBefore, f);
    }
}

void Named_DblClick(DiskPath& d, int k) {
    d.c.platform.beep();
    d.c.platform.messageBox("Full path name =\r\r" + d.c.m.SlotPath[static_cast<std::size_t>(k)] +
                                "    ",
                            tk::MsgIcon::Information);
}

void SinglePlotDisk_Click(DiskPath& d) {
    state::Context& c = d.c;
    if (c.m.PendingSlot == kNoSlot) {
        warnNoFile(c);
        return;
    }
    state::showScalePair(c, c.m.DiskScale);
    showDiskMode(c);
    diskRun(c).untick();
    PlotDisk(d);
}

void ContinuousButton1_Click(DiskPath& d) {
    state::Context& c = d.c;
    if (!diskRun(c).ticked()) {
        return;
    }
    if (c.m.PendingSlot == kNoSlot) {
        diskRun(c).untick();
        warnNoFile(c);
        return;
    }
    state::showScalePair(c, c.m.DiskScale);
    c.main.get<tk::CheckBox>("ContinuousButton0").untick();
    showDiskMode(c);
}

void PlotDisk(DiskPath& d) {
    state::Context& c = d.c;
    if (c.m.SlotBytes[static_cast<std::size_t>(c.m.CurrentSlot)] == 0) {
        c.platform.beep();
        std::string text = "No file for this path selected - choose one via the Directory buttons ";
        if (c.m.PendingSlot < kNoSlot) {
            text += "\rThe previously selected file will be continued";
        }
        c.platform.messageBox(text, tk::MsgIcon::Information);
        mainTimer(c).setEnabled(true);
        if (c.m.PendingSlot == kNoSlot) {
            return;
        }
        c.m.CurrentSlot = c.m.PendingSlot;
    }
    showDiskMode(c);
    const int slot = c.m.CurrentSlot;
    const auto s = static_cast<std::size_t>(slot);
    c.m.ErrorContext = c.m.SlotName[s];
    try {
        if (playsAsWav(c.m.SlotName[s], slot)) {
            playWavBatch(d, slot);
        } else {
            playSampleBatch(d, slot);
        }
    } catch (const tk::Failure& f) {
        d.playback.close();
        d.playingWav.reset();
        diskRun(c).untick();
        c.m.FilePosition = 0;
        report(c, f);
        return;
    }
    noteBatch(d, slot);
    replot(c);
    c.m.ErrorContext.clear();
}

void wirePlayback(DiskPath& d) {
    state::Context& c = d.c;
    for (int k = 0; k < 4; ++k) {
        c.main.get<tk::CommandButton>("PSDirectory", k).onClick([&d, k] {
            PSDirectory_Click(d, k);
        });
        slotButton(c, k).onClick([&d, k] { Option2_Click(d, k); });
        c.main.get<tk::Label>("Named", k).onDblClick([&d, k] { Named_DblClick(d, k); });
    }
    c.main.get<tk::CommandButton>("SinglePlotDisk").onClick([&d] { SinglePlotDisk_Click(d); });
    diskRun(c).onClick([&d] { ContinuousButton1_Click(d); });
}

} // namespace zentrova::disk
