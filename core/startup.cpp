#include "core/startup.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/first_start_note.h"
#include "core/main_form.h"
#include "core/main_window.h"
#include "disk/analysis_start.h"
#include "disk/month_names.h"
#include "link/port_notice.h"
#include "link/unit_choice.h"
#include "platform/atomic_file.h"
#include "state/settings_writer.h"
#include "state/support_files.h"
#include "state/text_lines.h"
#include "toolkit/failure.h"

namespace zentrova::core {

namespace tk = toolkit;

namespace {

constexpr char CR = '\r';

bool markerPresent(const state::Context& c) {
    return state::supportFilePresent(c.supportFile(state::kMarkerFile));
}

// Steps 1 to 4: the first-run test never fails the start.
state::Flag firstRunTest(state::Context& c) {
    if (markerPresent(c)) {
        return 0;
    }
    try {
        c.writer.replace(c.supportFile(state::kMarkerFile), state::formatMarker(c.platform.now()));
    } catch (const tk::Failure& f) {
        // A read-only working folder: greet this time and try again at the next start.
        std::fprintf(stderr, "zentrova: cannot create %s: %s\n", state::kMarkerFile, f.what());
    }
    return 1;
}

void readSettings(state::Context& c) {
    c.m.ErrorContext = "File ZentrovaSettings.txt cannot be found, or its data is corrupted";
    state::SupportFileLines lines(c.supportFile(state::kSettingsFile));
    const state::Settings s = state::parseSettings(lines);
    c.m.PortData = s.portData;
    c.m.PortStatus = static_cast<state::Int16>(s.portData + 1);
    c.m.SelectedUnit = s.selectedUnit;
    c.m.CurrentPath = s.currentPath;
    c.dir.get<tk::ComboBox>("Combo1").setText(s.lastFolder);
}

void emptySlots(state::Context& c) {
    for (int s = 0; s < state::kSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        c.main.get<tk::Label>("Named", s).setCaption("No File Selected Yet");
        c.m.SlotPath[i] = "No File Selected Yet";
        c.m.SlotName[i] = "No File Selected Yet";
        c.m.SlotBytes[i] = 0;
    }
}

// A port chosen with --port that cannot be used ends the start with its own message:
// what failed and what to do first, not the message of a missing Windows library.
[[noreturn]] void portFailure(state::Context& c, const std::string& reason) {
    std::fprintf(stderr, "zentrova: the parallel port cannot be used: %s\n", reason.c_str());
    c.platform.beep();
    c.platform.messageBox(link::portStartFailureMessage(reason), tk::MsgIcon::Critical);
    c.platform.endProgram(1);
    throw tk::ProgramEnd{1}; // a platform that returns from its end still ends the start
}

void firstPortWrite(state::Context& c) {
    c.m.ErrorContext = "INPOUT32.DLL not found";
    try {
        if (!c.port) {
            c.port = c.openPort ? c.openPort(c.m.PortData) : nullptr;
        }
        if (c.port) {
            c.port->Out32(c.m.PortData, 0);
        }
    } catch (const tk::Failure& failure) {
        portFailure(c, failure.description());
    }
    if (!c.port) {
        throw tk::Failure(tk::failure_codes::DllLoad, "Error in loading DLL");
    }
    if (c.port->simulated()) {
        c.main.setCaption(std::string(kMainCaption) + kSimulatedTitle);
        link::markSimulatedSource(c);
    }
}

void readHistory(state::Context& c, state::Flag firstRun) {
    c.m.HistoryCount = 0;
    if (firstRun == 1) {
        c.m.ErrorContext = "Cannot write ZentrovaHistory.txt file in the working folder";
        c.writer.replace(c.supportFile(state::kHistoryFile), "C:\\\r\n");
        return;
    }
    c.m.ErrorContext = "Cannot find ZentrovaHistory.txt file, or its data is corrupted";
    auto& combo = c.dir.get<tk::ComboBox>("Combo1");
    state::SupportFileLines lines(c.supportFile(state::kHistoryFile));
    for (const std::string& folder : state::parseHistory(lines)) {
        ++c.m.HistoryCount;
        c.m.History[static_cast<std::size_t>(c.m.HistoryCount)] = folder;
        combo.addItem(folder);
    }
}

void readReorderTable(state::Context& c) {
    c.m.ErrorContext = "Cannot find ZentrovaTable.txt file, or its data is corrupted";
    state::SupportFileLines lines(c.supportFile(state::kTableFile));
    c.m.ReorderTable = state::parseReorderTable(lines);
    for (int i = 1; i <= 1024; ++i) {
        c.m.Samples[static_cast<std::size_t>(i)] = 0;
    }
}

void welcome(state::Context& c, state::Flag firstRun) {
    c.m.ErrorContext = "Problem at Welcome Message!";
    if (firstRun == 0) {
        return;
    }
    c.main.show();
    c.platform.repaint(c.main);
    c.platform.beep();
    // The greeting, then, in the same box, what it means on this computer.
    c.platform.messageBox(welcomeMessage() + std::string{CR, CR} +
                              firstStartNote(c.workDir, c.workFolder, c.port.get()),
                          tk::MsgIcon::Information);
}

void setRunConstants(state::Context& c) {
    c.m.ErrorContext = "Problem during setting maths factors";
    c.m.IdleStatus = 248;
    c.m.ChannelCommand = 10;
    c.m.DataSource = 0;
    c.m.InputExpand = 1;
    c.m.RateIndex = 1;
    c.m.FoscBit = 0;
    c.m.TwoPi = 6.283185;
    c.m.CurrentSlot = 0;
    c.m.DirectorySlot = 4;
    c.m.PendingSlot = 4;
    c.m.Prompt = disk::kMonthLetters;
    disk::cutMonthNames(c.m);
}

void setPlotGeometry(state::Context& c) {
    auto& m = c.m;
    m.PlotTop = 2040;
    m.InputTop = 240;
    m.InputHeight = 1575;
    m.PlotLeft = 120;
    m.PlotWidth = 6015;
    // SampleCount, LastIndex, Rounds, PlotHeight = ClipLevel and the factor tables.
    disk::prepareForAnalysis(m, c.main.get<tk::Shape>("Shape1").height() - 300);
    m.LastBin = m.SampleCount / 2 - 4;
    m.BinStep = 2.0 * m.PlotWidth / m.SampleCount;
    m.NormalScaling = c.main.get<tk::CheckBox>("Amplified").ticked() ? 0 : 1;
}

void readScales(state::Context& c) {
    c.m.ErrorContext = "ZentrovaScales.TXT";
    state::SupportFileLines lines(c.supportFile(state::kScalesFile));
    const state::ScaleCaptions captions = state::parseScales(lines);
    for (int k = 0; k < state::kScaleCaptions; ++k) {
        const auto i = static_cast<std::size_t>(k);
        c.main.get<tk::TextBox>("Text1", k).setText(captions.text1[i]);
        c.main.get<tk::TextBox>("Text2", k).setText(captions.text2[i]);
    }
}

void restoreUnitKind(state::Context& c) {
    c.m.ErrorContext = "Problem after last file data input during setting-up";
    switch (c.m.SelectedUnit) {
    case 0:
        c.main.get<tk::Label>("Label5").show();
        c.main.get<tk::Label>("Label8").show();
        break;
    case 1:
        link::ZentrovaUnit_Click(c);
        break;
    case 2:
        link::MarvixUnit_Click(c);
        break;
    default:
        break;
    }
}

// A folder that is gone, on a drive that is gone or unknown, or that this user may not
// read.
bool folderUnreachable(const tk::Failure& f) {
    namespace fc = tk::failure_codes;
    return f.code() == fc::PathNotFound || f.code() == fc::DiskNotReady ||
           f.code() == fc::DeviceUnavailable || f.code() == fc::PermissionDenied;
}

// A folder of the settings that could not be reached, and the one used instead.
struct UnreachableSetting {
    std::string setting;
    std::string folder;
    std::string reason;
    std::string instead;
};

// The folder a setting names, when it cannot be reached (a stick taken out, a folder
// tidied away, a drive that has gone); nothing when it can, or when it fails otherwise,
// which is left to the step that goes there.
std::optional<std::string> unreachableReason(const state::Context& c, const std::string& folder) {
    try {
        c.fs.subfolders(c.fs.resolveFolder(folder));
        return std::nullopt;
    } catch (const tk::Failure& f) {
        if (!folderUnreachable(f) || c.workFolder.empty()) {
            return std::nullopt;
        }
        return f.description();
    }
}

// The home drive and the directory window's folder from the settings: one that cannot
// be reached is replaced by the working folder's drive or the working folder itself.
std::vector<UnreachableSetting> leaveUnreachableSettings(state::Context& c) {
    std::vector<UnreachableSetting> gone;
    if (const auto reason = unreachableReason(c, c.m.CurrentPath)) {
        const std::string home = c.workFolder.substr(0, 3);
        gone.push_back({"Problem with setting the home drive", c.m.CurrentPath, *reason,
                        "The home drive is " + home + " instead."});
        c.m.CurrentPath = home;
    }
    auto& combo = c.dir.get<tk::ComboBox>("Combo1");
    if (const auto reason = unreachableReason(c, combo.text())) {
        gone.push_back(
            {"Problem with setting ZentrovaDir.Dir1.Path", combo.text(), *reason,
             "The directory window starts in the working folder " + c.workFolder + " instead."});
        combo.setText(c.workFolder);
    }
    return gone;
}

// Said once, in one message, and the settings keep what is used instead from now on.
// Settings that cannot be written (a read-only working folder) do not end the start:
// the message says so, and the next start says it all again.
void reportUnreachableSettings(state::Context& c, const std::vector<UnreachableSetting>& gone) {
    if (gone.empty()) {
        return;
    }
    const std::string crcr{CR, CR};
    std::string text;
    for (const UnreachableSetting& g : gone) {
        text += (text.empty() ? "" : crcr) + g.setting + crcr + g.folder + crcr + kReportedReason +
                g.reason + crcr + g.instead;
    }
    try {
        state::SaveDefaults(c);
    } catch (const tk::Failure& f) {
        std::fprintf(stderr, "zentrova: cannot write %s: %s\n", state::kSettingsFile, f.what());
        text += crcr + "The settings could not be kept (" + f.description() +
                "); the next start will say this again.";
    }
    c.platform.beep();
    c.platform.messageBox(text, tk::MsgIcon::Exclamation);
}

void restoreDirectoryWindow(state::Context& c) {
    c.m.ErrorContext = "Problem with setting ZentrovaDir.Drive1.Drive";
    c.dir.get<tk::DriveList>("Drive1").setDrive(c.m.CurrentDrive);
    c.m.ErrorContext = "Problem with setting ZentrovaDir.Dir1.Path";
    c.dir.get<tk::DirList>("Dir1").setPath(c.dir.get<tk::ComboBox>("Combo1").text());
}

void sequence(state::Context& c) {
    const state::Flag firstRun = firstRunTest(c);
    state::Context::run(c.call.closeAllFiles);
    c.m.FilePosition = 0;
    c.m.PortData = 888;
    c.m.PortStatus = 889;
    c.m.CurrentDrive = "C:\\";
    readSettings(c);
    const auto unreachable = leaveUnreachableSettings(c);
    c.m.CurrentDrive = c.m.CurrentPath;
    c.main.get<tk::DriveList>("Drive1").setDrive(c.m.CurrentPath);
    emptySlots(c);
    firstPortWrite(c);
    c.m.ErrorContext =
        "Cannot correctly access Zentrova Directory Default Drive path  " + c.m.CurrentDrive;
    c.dir.get<tk::DriveList>("Drive1").setDrive(c.m.CurrentDrive);
    c.m.ErrorContext =
        "Cannot correctly access Zentrova Directory (Drive C$) path  " + c.m.CurrentPath;
    c.dir.get<tk::DirList>("Dir1").setPath(c.m.CurrentPath);
    readHistory(c, firstRun);
    readReorderTable(c);
    welcome(c, firstRun);
    setRunConstants(c);
    setPlotGeometry(c);
    showDateTime(c);
    readScales(c);
    restoreUnitKind(c);
    restoreDirectoryWindow(c);
    reportUnreachableSettings(c, unreachable);
    c.m.Loading = 0;
    c.m.ErrorContext = "Problem after end of setting-up";
}

// The fatal message, with what the machine reported beneath it, so that the user
// sees why (a permission, a missing port) and not only which step.
[[noreturn]] void fatalPath(state::Context& c, const std::string& reason) {
    c.platform.beep();
    c.m.LoadFailText = loadFailText(c.m.ErrorContext);
    const std::string crcr{CR, CR};
    c.platform.messageBox(reason.empty() ? c.m.LoadFailText
                                         : c.m.LoadFailText + crcr + kReportedReason + reason,
                          tk::MsgIcon::Critical);
    c.platform.endProgram(1);
    throw tk::ProgramEnd{1}; // a platform that returns from its end still ends the start
}

} // namespace

std::string systemErrorStartText() {
    return "This error has been intercepted by the PC System, not by Zentrova. "
           "If the problem persists, please report its details, and the circumstances in which "
           "it occurred, to the author of this program.";
}

std::string welcomeMessage() {
    const std::string crcr{CR, CR};
    return "WELCOME!" + crcr +
           "Tolvar Zentrova Analyser (TZA) has now been loaded and it detects that this is the "
           "first time that you have run it on this computer." +
           crcr + "If you cannot see all the Zentrova screen, your display may be set" +
           " to 640 x 480 pixels. For optimum viewing, set it to" +
           " 800 x 600 pixels through the PC's My Computer/Control Panel/Display/Settings "
           "option." +
           crcr +
           "Note that even if your screen cannot be set to the ideal area, you still have access "
           "to all the control buttons, even though you may not see some of the display." +
           " The full-screen illustration in Tolvar will show that you are not missing essential "
           "information." +
           crcr + "For all other information, please refer to the documentation of the analyser." +
           " This message will not be shown again.";
}

std::string loadFailText(const std::string& errorContext) {
    const std::string crcr{CR, CR};
    return "A non-recoverable error has occurred during program loading and involves the "
           "following Zentrova-generated statement:" +
           crcr + errorContext + crcr +
           "Please check that all the Zentrova files are in the same folder (directory) as the "
           "program you are now trying to run. The folder must be on the Hard Drive." +
           crcr +
           "If the data is corrupted re-copy the file of the same name from your original disk or "
           "FTP download." +
           crcr +
           "If the problem cannot be resolved, please report its details to the author of the "
           "program." +
           crcr + "The loading has been aborted and you will be returned to the previous screen.";
}

void Form_Load(state::Context& c) {
    c.m.Loading = 1;
    c.m.ResetNeeded = 1;
    c.m.UnitReady = 0;
    c.m.PollLimit = 100000;
    c.m.ErrorContext =
        "An unknown problem exists right at the start of loading ZentrovaMainProgram.";
    c.m.SystemErrorText = systemErrorStartText();
    try {
        sequence(c);
    } catch (const tk::ProgramEnd&) {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrova: start-up failed: %s: %s\n", c.m.ErrorContext.c_str(),
                     e.what());
        fatalPath(c, e.what());
    }
}

} // namespace zentrova::core
