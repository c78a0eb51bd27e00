#include "core/main_form.h"

#include <string>

#include "toolkit/form_layout.h"

namespace zentrova::core {

namespace tk = toolkit;
using tk::colouredButton;
using tk::place;
using tk::roundedFrame;
namespace colors = toolkit::colors;

namespace {

constexpr const char* kScaleTip =
    "There are five scale markings, each selectable via P-Zentrova Rate and P-Marvix zone "
    "options";

void zone(tk::Form& f, const char* shape, tk::Rect r) {
    roundedFrame(f, shape, r, colors::Navy);
}

tk::Label& boldLabel(tk::Form& f, const char* name, tk::Rect r, std::string caption,
                     std::string tip, tk::Color fore, int index = -1) {
    auto& l = place(f.add<tk::Label>(name, index), r, std::move(caption), std::move(tip));
    l.setFont(tk::boldTitleFont());
    l.setForeColor(fore);
    return l;
}

void zoneTitle(tk::Form& f, const char* name, tk::Rect r, const char* caption, const char* tip) {
    boldLabel(f, name, r, caption, tip, colors::Navy).setTransparent(true);
}

void buildZones(tk::Form& f) {
    zone(f, "Shape5", {6240, 240, 1815, 735});
    zone(f, "Shape8", {8160, 240, 1815, 735});
    zone(f, "Shape6", {6240, 1080, 3735, 615});
    zone(f, "Shape7", {6240, 1800, 1815, 1215});
    zone(f, "Shape10", {8160, 1800, 1815, 1215});
    zone(f, "Shape3", {6240, 3120, 1815, 855});
    zone(f, "Shape9", {8160, 3120, 1815, 855});
    zone(f, "Shape4", {6240, 4080, 3735, 2295});
    zone(f, "Shape11", {90, 5655, 6085, 720});
    zoneTitle(f, "Label2", {6360, 240, 1575, 255}, "Input Display",
              "Zone which controls the way pre-analysis waveform data is displayed");
    zoneTitle(f, "Label11", {9000, 270, 735, 225}, "System",
              "Zone which allows PC's correct printer port register address plus Hard Drive to "
              "be selected");
    zoneTitle(f, "Label3", {6960, 1125, 1935, 270}, "Analysis Display",
              "Zone which controls the way analysis data is displayed");
    zoneTitle(f, "Label6", {6840, 1845, 975, 255}, "PIC Path",
              "Zone for selecting way in which PIC-sampled data is acquired");
    zoneTitle(f, "Label1", {7560, 4140, 1215, 255}, " Disk Path",
              "Zone for selecting analysis of pre-recorded waveform files");
}

void buildPlotPanels(tk::Form& f) {
    for (auto [name, rect] : {std::pair{"Shape2", tk::Rect{120, 240, 6015, 1575}},
                              std::pair{"Shape1", tk::Rect{120, 1920, 6030, 3765}}}) {
        auto& s = f.add<tk::Shape>(name);
        s.setRect(rect);
        s.setFilled(true);
        s.setBackColor(colors::Navy);
        s.setBorderColor(colors::Black);
    }
}

void buildTopRow(tk::Form& f) {
    const std::string when = "Displays date/time at which last analysis was plotted";
    place(f.add<tk::Label>("DateTime"), {120, 0, 1335, 225}, "Display Date/Time", when)
        .setAlignment(tk::Alignment::Center);
    place(f.add<tk::Label>("DateLabel"), {1680, 0, 855, 225}, "Date", when);
    place(f.add<tk::Label>("TimeLabel"), {2640, 0, 855, 225}, "Time", when);
    auto& note = place(f.add<tk::Label>("SpecialNote"), {3840, 0, 975, 225}, "Special Note",
                       "Click here to read an important caution!");
    note.setAlignment(tk::Alignment::Center);
    note.setBackColor(colors::Cyan);
    auto& hover =
        place(f.add<tk::Label>("Label4"), {5280, 0, 4695, 225},
              "Hover mouse cursor over buttons/labels for functional description",
              "It does what it says on the label! But click here for an additional note.");
    hover.setAlignment(tk::Alignment::Center);
    hover.setBackColor(colors::Cyan);
    hover.setForeColor(colors::Black);
}

void buildInputAndSystemZones(tk::Form& f, const tk::FileSystem& fs) {
    place(f.add<tk::CheckBox>("Expanded"), {6360, 600, 855, 255}, "Expand",
          "Expands plot display of pre-analysis waveform to show better detail of high-frequency "
          "waveforms. Does not affect analyis results");
    place(f.add<tk::CheckBox>("SyncButton"), {7200, 600, 735, 255}, "Sync",
          "Synchronises start position of pre-analysis waveform ");
    const char* captions[] = {"378h", "278h", "3BCh"};
    const char* tips[] = {"Sets PC's port address register to hex 0378",
                          "Sets PC's port address register to hex 0278",
                          "Sets PC's port address register to hex 03BC"};
    const int tops[] = {260, 480, 720};
    const int heights[] = {255, 255, 225};
    for (int i = 0; i < 3; ++i) {
        place(f.add<tk::CheckBox>("Port", i), {8280, tops[i], 735, heights[i]}, captions[i],
              tips[i]);
    }
    f.get<tk::CheckBox>("Port", 0).setValue(1);
    place(f.add<tk::DriveList>("Drive1", fs), {9000, 600, 800, 315}, "",
          "Selects drive to be treated as Hard Drive - see notes in Directory screen (via Disk "
          "Path green buttons)");
}

void buildAnalysisZone(tk::Form& f) {
    colouredButton(f, "Demo", {6360, 1120, 615, 225}, "Demo", "Click to enter Analysis Demo screen",
                   colors::Yellow);
    colouredButton(f, "Command2", {8880, 1120, 975, 225}, "Edit Scales",
                   "Allows scale markings to be customised and then saved to disk", colors::Cyan);
    place(f.add<tk::CheckBox>("Amplified"), {6360, 1380, 855, 195}, "Amplify",
          "Shows analysis as amplified display");
    place(f.add<tk::CheckBox>("OverlayIt"), {7200, 1380, 855, 195}, "Overlay",
          "Causes each analysis plot to be superimposed on previous plots");
    place(f.add<tk::CheckBox>("Expand2"), {8040, 1380, 855, 195}, "Expand",
          "Expands left-hand end of analysis display to give better view of low frequency plot. "
          "The frequency scale value shown should be divided by 10");
    place(f.add<tk::CheckBox>("BarGraphOn"), {8880, 1380, 975, 195}, "Bargraph",
          "Switches between continuous line drawing between sample values, or showing each sample "
          "value as a vertical line");
}

void buildPicPathZone(tk::Form& f) {
    colouredButton(f, "SinglePlot", {6360, 2160, 615, 495}, " Single  Plot  ",
                   "Causes analysis and plotting of a single sample section from PIC unit ",
                   colors::Cyan);
    place(f.add<tk::CheckBox>("ContinuousButton0"), {7200, 2280, 615, 255}, "Run",
          "Turns continuous sampling and plotting of PIC unit data on and off");
    place(f.add<tk::CheckBox>("SaveIt"), {6360, 2760, 1575, 195}, "Save Next Batch",
          "Causes next PIC sample to be saved to disk with coded Date/Time name plus extension "
          "TZA ");
    auto& saved = place(f.add<tk::Label>("Saved"), {6360, 2760, 1575, 195}, "Saved");
    saved.setAlignment(tk::Alignment::Center);
    saved.setBackColor(colors::Cyan);
    saved.hide();
}

void buildTitleZone(tk::Form& f) {
    auto& exit = boldLabel(
        f, "Label12", {8400, 1845, 1335, 735}, "TOLVAR PIC ZENTROVA ANALYSER",
        "The Zentrova analyser software and its sampling units belong to their makers and are "
        "licensed for your use. Clicking here causes immediate exit from the program (as does "
        "top-right Windows X button)",
        colors::Red);
    exit.setAlignment(tk::Alignment::Center);
    exit.setWordWrap(true);
    const std::string modeTip = "Shows whether PIC or Disk is data source currently in use ";
    boldLabel(f, "Active0", {8520, 2640, 1155, 255}, "PIC Mode", modeTip, colors::DarkGreen)
        .setAlignment(tk::Alignment::Center);
    auto& disk =
        boldLabel(f, "Active1", {8520, 2640, 1140, 225}, "Disk Mode", modeTip, colors::DarkGreen);
    disk.setAlignment(tk::Alignment::Center);
    disk.hide();
    // The sound card's, shown only while it is the source.
    auto& card = boldLabel(f, "Active2", {8520, 2640, 1155, 255}, "Audio Mode",
                           "Shows that the sound card is the data source currently in use ",
                           colors::DarkGreen);
    card.setAlignment(tk::Alignment::Center);
    card.hide();
}

void rateButton(tk::Form& f, int index, tk::Rect r, const char* caption, const char* tip) {
    place(f.add<tk::OptionButton>("Option1", index), r, caption, tip).hide();
}

void buildUnitZones(tk::Form& f) {
    const std::string zentrovaTip = "Click on this label to activate P-Zentrova controls";
    const std::string marvixTip = "Click on this label to activate P-Marvix controls";
    boldLabel(f, "ZentrovaUnit", {6360, 3165, 1575, 255}, " P-Zentrova", zentrovaTip, colors::Navy)
        .setAlignment(tk::Alignment::Center);
    auto& label5 =
        boldLabel(f, "Label5", {6360, 3480, 1575, 255}, " Not Selected", zentrovaTip, colors::Red);
    label5.setAlignment(tk::Alignment::Center);
    label5.hide();
    rateButton(f, 1, {6360, 3360, 855, 255}, "Normal", "Fastest P-Zentrova sample rate");
    rateButton(f, 0, {6360, 3600, 735, 255}, "Slow", "Sets P-Zentrova sample rate to one-tenth");
    rateButton(f, 2, {7080, 3600, 855, 255}, "V.Slow",
               "Sets P-Zentrova sample rate to one-hundredth");
    boldLabel(f, "MarvixUnit", {8520, 3165, 1335, 255}, " P-Marvix", marvixTip, colors::Navy)
        .setAlignment(tk::Alignment::Center);
    auto& label8 =
        boldLabel(f, "Label8", {8280, 3480, 1575, 255}, " Not Selected", marvixTip, colors::Red);
    label8.setAlignment(tk::Alignment::Center);
    label8.setBackColor(colors::LightGrey);
    label8.hide();
    rateButton(f, 3, {8280, 3360, 855, 255}, "Normal", "Sets Fosc = 0 ");
    rateButton(f, 4, {8280, 3600, 660, 255}, "Slow", "Sets Fosc= 1  ");
    place(f.add<tk::CheckBox>("Channel"), {9000, 3600, 855, 255}, "Chan 2",
          "Selects between Chan 1 and Chan 2")
        .hide();
}

void buildDiskZone(tk::Form& f) {
    colouredButton(f, "SinglePlotDisk", {6480, 4140, 975, 225}, "Single Plot",
                   "Causes analysis and plotting of a single sample section from disk file",
                   colors::Cyan);
    place(f.add<tk::CheckBox>("ContinuousButton1"), {8880, 4160, 615, 255}, "Run",
          "Turns continuous plotting of disk data on and off");
    auto& frame = place(f.add<tk::Frame>("Frame1"), {6360, 4360, 375, 1100}, "");
    frame.setBorder(false);
    const char* buttonCaptions[] = {"W??", "QDK", "TZA", "All"};
    const char* buttonTips[] = {
        ("Accesses directory for P-Marvix and Marvix disk files with extension W followed by any "
         "other 2 characters"),
        "Accesses directory for Marvix simulation disk files with extension QDK",
        "Accesses directory for Zentrova disk files with extension TZA",
        "Accesses directory for all disk files"};
    // Tops of the slot radio buttons within the frame, slots 0..3.
    const int frameTops[] = {330, 570, 80, 840};
    for (int k = 0; k < 4; ++k) {
        const int top = kSlotRowTop[k];
        auto& option = place(f.add<tk::OptionButton>("Option2", k), {0, frameTops[k], 330, 255}, "",
                             "Activates named file shown on this line");
        option.setContainer("Frame1");
        colouredButton(f, "PSDirectory", {6720, top, 495, 255}, buttonCaptions[k], buttonTips[k],
                       colors::Green, k);
        place(f.add<tk::Label>("Named", k), {7320, top, 2415, 255}, "No File Selected Yet",
              "Double-click on file name for full path details");
        place(f.add<tk::Label>("Bytes", k), {9360, top, 495, 255}, "0",
              "Number of bytes in selected file")
            .setAlignment(tk::Alignment::Right);
    }
    place(f.add<tk::ProgressBar>("ProgressBar1"), {6360, 5520, 3495, 255}, "",
          "Show progress as sections of selected disk file are processed");
    place(f.add<tk::Label>("FileClass"), {6360, 5880, 3495, 375}, "",
          "Shows details of selected disk file origin and date/time of recording")
        .setWordWrap(true);
}

// Small and narrow enough that every default caption ends inside its box, and the
// marks of the tick rows stand within a few pixels of where the analysis plot puts
// their frequencies.
const tk::Font kScaleFont{"MS Sans Serif", 7.0, false, 90};

void buildScaleCaptions(tk::Form& f) {
    for (auto [name, rect] : {std::pair{"Text2", tk::Rect{120, 5760, 6015, 255}},
                              std::pair{"Text1", tk::Rect{120, 6000, 6015, 285}}}) {
        for (int k = 0; k < 5; ++k) {
            auto& t = place(f.add<tk::TextBox>(name, k), rect, "", kScaleTip);
            t.setFont(kScaleFont);
            t.setLocked(true);
            t.setBorder(false);
            t.setBackColor(colors::LightGrey);
            t.hide();
        }
    }
    colouredButton(f, "Command1", {2880, 4800, 615, 495}, "Save Scales",
                   "Causes customised scale marking to be save to disk for recall when program is "
                   "re-run",
                   colors::Yellow)
        .hide();
}

} // namespace

std::unique_ptr<tk::Form> buildMainForm(const tk::FileSystem& fs) {
    auto form = std::make_unique<tk::Form>("ZentrovaMain", kMainCaption, kMainClientWidth,
                                           kMainClientHeight);
    buildPlotPanels(*form);
    buildZones(*form);
    buildTopRow(*form);
    buildInputAndSystemZones(*form, fs);
    buildAnalysisZone(*form);
    buildPicPathZone(*form);
    buildTitleZone(*form);
    buildUnitZones(*form);
    buildDiskZone(*form);
    buildScaleCaptions(*form);
    auto& timer = form->add<tk::Timer>("Timer1");
    timer.setInterval(1);
    timer.setEnabled(true);
    return form;
}

} // namespace zentrova::core
