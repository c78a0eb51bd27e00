#include "core/dir_form.h"

#include <string>

#include "toolkit/form_layout.h"

namespace zentrova::core {

namespace tk = toolkit;
using tk::colouredButton;
using tk::place;
using tk::roundedFrame;
namespace colors = toolkit::colors;

namespace {

constexpr const char* kNotesTip = "Click on the Notes button for details";
constexpr const char* kExtTip = "File extension currently in use";

// Every control of this window but the lists and the notes button shares one tooltip.
template <class T> T& placeWithNotesTip(T& c, tk::Rect r, std::string caption) {
    return place(c, r, std::move(caption), kNotesTip);
}

void buildHistoryRow(tk::Form& f) {
    placeWithNotesTip(f.add<tk::Label>("Label14"), {120, 120, 615, 255}, "History:");
    auto& combo = placeWithNotesTip(f.add<tk::ComboBox>("Combo1"), {720, 120, 5055, 315}, "");
    combo.setBackColor(colors::Menu);
    combo.setSorted(true);
    placeWithNotesTip(f.add<tk::CheckBox>("FilterBox"), {120, 480, 1215, 255}, "Filter On/Off")
        .setCaptionLeft(true);
    placeWithNotesTip(f.add<tk::TextBox>("Text2"), {1440, 480, 3135, 285}, "")
        .setBackColor(colors::Menu);
    colouredButton(f, "RefreshA", {4800, 460, 975, 300}, "Refresh", kNotesTip, colors::Cyan);
}

void buildLists(tk::Form& f, const tk::FileSystem& fs) {
    placeWithNotesTip(f.add<tk::Label>("Defaultharddrive"), {120, 840, 1215, 255}, "Hard Drive = ");
    place(f.add<tk::DriveList>("Drive1", fs), {1440, 840, 975, 315}, "", "")
        .setBackColor(colors::LightGrey);
    colouredButton(f, "Notes", {2520, 840, 735, 255}, "NOTES", "Detailed notes about this screen",
                   colors::Cyan);
    place(f.add<tk::FileList>("File1", fs), {3360, 840, 2415, 4575}, "", "")
        .setBackColor(colors::LightGrey);
    place(f.add<tk::DirList>("Dir1", fs), {120, 1200, 2535, 2565}, "", "")
        .setBackColor(colors::LightGrey);
}

void buildExtensionAndExit(tk::Form& f) {
    roundedFrame(f, "Shape3", {2715, 1425, 620, 495}, colors::Black);
    place(f.add<tk::Label>("Label19"), {2640, 1440, 735, 255}, "EXT =", kExtTip)
        .setAlignment(tk::Alignment::Center);
    place(f.add<tk::Label>("Label20"), {2760, 1680, 495, 255}, "", kExtTip)
        .setAlignment(tk::Alignment::Center);
    colouredButton(f, "Quit", {2760, 2520, 495, 495}, "EXIT", "Return to main screen",
                   colors::Green);
}

void buildInformationLines(tk::Form& f) {
    auto& selected = placeWithNotesTip(f.add<tk::TextBox>("Text1"), {120, 3840, 3135, 285},
                                       "Selected File - Nil");
    selected.setLocked(true);
    selected.setBackColor(colors::LightGrey);
    placeWithNotesTip(f.add<tk::Label>("Label2"), {120, 4200, 3135, 255}, "File bytes = 0");
    placeWithNotesTip(f.add<tk::Label>("Label1"), {120, 4440, 3135, 375}, "").setWordWrap(true);
    roundedFrame(f, "Shape1", {120, 4920, 3135, 495}, colors::Blue);
    placeWithNotesTip(f.add<tk::Label>("Label13"), {120, 4920, 3135, 255},
                      "Double-click on file name to select and exit")
        .setAlignment(tk::Alignment::Center);
    placeWithNotesTip(f.add<tk::Label>("Label12"), {120, 5160, 3135, 255},
                      "Click on file name to view details")
        .setAlignment(tk::Alignment::Center);
}

} // namespace

std::unique_ptr<tk::Form> buildDirForm(const tk::FileSystem& fs) {
    auto form = std::make_unique<tk::Form>("ZentrovaDir", kDirCaption, 5895, 5580);
    form->setBackColor(colors::LightCyan);
    form->setMinMaxButtons(false);
    buildHistoryRow(*form);
    buildLists(*form, fs);
    buildExtensionAndExit(*form);
    buildInformationLines(*form);
    return form;
}

} // namespace zentrova::core
