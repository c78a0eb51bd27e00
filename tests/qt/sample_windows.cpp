#include "tests/qt/sample_windows.h"

#include <cmath>
#include <string>

#include "toolkit/controls.h"

namespace zentrova::qt::testing {

namespace {

namespace colors = toolkit::colors;
using toolkit::Alignment;
using toolkit::Rect;

void zone(toolkit::Form& f, const std::string& name, Rect r, toolkit::Color border = colors::Navy) {
    auto& s = f.add<toolkit::Shape>(name);
    s.setRect(r);
    s.setShape(toolkit::ShapeKind::RoundedRectangle);
    s.setBorderColor(border);
    s.setBorderWidth(2);
}

void panel(toolkit::Form& f, const std::string& name, Rect r) {
    auto& s = f.add<toolkit::Shape>(name);
    s.setRect(r);
    s.setBackColor(colors::Navy);
    s.setFilled(true);
}

toolkit::Label& label(toolkit::Form& f, const std::string& name, int index, Rect r,
                      const std::string& caption, Alignment a = Alignment::Left) {
    auto& l = f.add<toolkit::Label>(name, index);
    l.setRect(r);
    l.setCaption(caption);
    l.setAlignment(a);
    return l;
}

toolkit::Label& label(toolkit::Form& f, const std::string& name, Rect r, const std::string& caption,
                      Alignment a = Alignment::Left) {
    return label(f, name, -1, r, caption, a);
}

toolkit::Label& title(toolkit::Form& f, const std::string& name, Rect r, const std::string& caption,
                      toolkit::Color color = colors::Navy) {
    auto& l = label(f, name, r, caption, Alignment::Center);
    l.setFont(toolkit::boldTitleFont());
    l.setForeColor(color);
    return l;
}

toolkit::CheckBox& check(toolkit::Form& f, const std::string& name, int index, Rect r,
                         const std::string& caption) {
    auto& c = f.add<toolkit::CheckBox>(name, index);
    c.setRect(r);
    c.setCaption(caption);
    return c;
}

toolkit::CommandButton& button(toolkit::Form& f, const std::string& name, int index, Rect r,
                               const std::string& caption, toolkit::Color face) {
    auto& b = f.add<toolkit::CommandButton>(name, index);
    b.setRect(r);
    b.setCaption(caption);
    b.setGraphical(true);
    b.setBackColor(face);
    return b;
}

toolkit::OptionButton& option(toolkit::Form& f, const std::string& name, int index, Rect r,
                              const std::string& caption) {
    auto& o = f.add<toolkit::OptionButton>(name, index);
    o.setRect(r);
    o.setCaption(caption);
    return o;
}

void topRow(toolkit::Form& f) {
    label(f, "DateTime", {120, 0, 1335, 225}, "Display Date/Time", Alignment::Center);
    label(f, "DateLabel", {1680, 0, 855, 225}, "12-15-2001");
    label(f, "TimeLabel", {2640, 0, 855, 225}, "14:30:05");
    label(f, "SpecialNote", {3840, 0, 975, 225}, "Special Note", Alignment::Center)
        .setBackColor(colors::Cyan);
    auto& hover = label(f, "Label4", {5280, 0, 4695, 225},
                        "Hover mouse cursor over buttons/labels for functional description",
                        Alignment::Center);
    hover.setBackColor(colors::Cyan);
    hover.setForeColor(colors::Black);
}

void zones(toolkit::Form& f) {
    zone(f, "Shape5", {6240, 240, 1815, 735});
    zone(f, "Shape8", {8160, 240, 1815, 735});
    zone(f, "Shape6", {6240, 1080, 3735, 615});
    zone(f, "Shape7", {6240, 1800, 1815, 1215});
    zone(f, "Shape10", {8160, 1800, 1815, 1215});
    zone(f, "Shape3", {6240, 3120, 1815, 855});
    zone(f, "Shape9", {8160, 3120, 1815, 855});
    zone(f, "Shape4", {6240, 4080, 3735, 2295});
    zone(f, "Shape11", {90, 5655, 6085, 720});
    panel(f, "Shape2", {120, 240, 6015, 1575});
    panel(f, "Shape1", {120, 1920, 6030, 3765});
    title(f, "Label2", {6360, 240, 1575, 255}, "Input Display");
    title(f, "Label11", {9000, 270, 735, 225}, "System");
    title(f, "Label3", {6960, 1125, 1935, 270}, "Analysis Display");
    title(f, "Label6", {6840, 1845, 975, 255}, "PIC Path");
    title(f, "Label1", {7560, 4140, 1215, 255}, " Disk Path");
}

void displayZones(toolkit::Form& f, const toolkit::FileSystem& fs) {
    check(f, "Expanded", -1, {6360, 600, 855, 255}, "Expand");
    check(f, "SyncButton", -1, {7200, 600, 735, 255}, "Sync");
    const char* ports[] = {"378h", "278h", "3BCh"};
    for (int i = 0; i < 3; ++i) {
        check(f, "Port", i, {8280, 260 + 220 * i, 735, 255}, ports[i]).setValue(i == 0 ? 1 : 0);
    }
    auto& drive = f.add<toolkit::DriveList>("Drive1", fs);
    drive.setRect({9000, 600, 800, 315});
    drive.setDrive("c:");
    button(f, "Demo", -1, {6360, 1120, 615, 225}, "Demo", colors::Yellow);
    button(f, "Command2", -1, {8880, 1120, 975, 225}, "Edit Scales", colors::Cyan);
    check(f, "Amplified", -1, {6360, 1380, 855, 195}, "Amplify");
    check(f, "OverlayIt", -1, {7200, 1380, 855, 195}, "Overlay");
    check(f, "Expand2", -1, {8040, 1380, 855, 195}, "Expand");
    check(f, "BarGraphOn", -1, {8880, 1380, 975, 195}, "Bargraph");
}

void picZones(toolkit::Form& f) {
    button(f, "SinglePlot", -1, {6360, 2160, 615, 495}, " Single  Plot  ", colors::Cyan);
    check(f, "ContinuousButton0", -1, {7200, 2280, 615, 255}, "Run").setValue(1);
    check(f, "SaveIt", -1, {6360, 2760, 1575, 195}, "Save Next Batch");
    title(f, "Label12", {8400, 1845, 1335, 735}, "TOLVAR PIC ZENTROVA ANALYSER", colors::Red);
    title(f, "Active0", {8520, 2640, 1155, 255}, "PIC Mode", colors::DarkGreen);
    title(f, "ZentrovaUnit", {6360, 3165, 1575, 255}, " P-Zentrova");
    option(f, "Option1", 1, {6360, 3360, 855, 255}, "Normal").select();
    option(f, "Option1", 0, {6360, 3600, 735, 255}, "Slow");
    option(f, "Option1", 2, {7080, 3600, 855, 255}, "V.Slow");
    title(f, "MarvixUnit", {8520, 3165, 1335, 255}, " P-Marvix");
    option(f, "Option1", 3, {8280, 3360, 855, 255}, "Normal");
    option(f, "Option1", 4, {8280, 3600, 660, 255}, "Slow");
    check(f, "Channel", -1, {9000, 3600, 855, 255}, "Chan 2");
}

void diskZone(toolkit::Form& f) {
    button(f, "SinglePlotDisk", -1, {6480, 4140, 975, 225}, "Single Plot", colors::Cyan);
    check(f, "ContinuousButton1", -1, {8880, 4160, 615, 255}, "Run");
    auto& frame = f.add<toolkit::Frame>("Frame1");
    frame.setRect({6360, 4360, 375, 1100});
    frame.setBorder(false);
    const int rows[] = {4680, 4920, 4440, 5160}; // slots 0..3
    const char* patterns[] = {"W??", "QDK", "TZA", "All"};
    for (int slot = 0; slot < 4; ++slot) {
        auto& o = f.add<toolkit::OptionButton>("Option2", slot);
        o.setContainer("Frame1");
        o.setRect({0, rows[slot] - 4360, 255, 255});
        button(f, "PSDirectory", slot, {6720, rows[slot], 495, 255}, patterns[slot], colors::Green);
        label(f, "Named", slot, {7320, rows[slot], 2415, 255}, "No File Selected Yet");
        label(f, "Bytes", slot, {9360, rows[slot], 495, 255}, "0", Alignment::Right);
    }
    auto& bar = f.add<toolkit::ProgressBar>("ProgressBar1");
    bar.setRect({6360, 5520, 3495, 255});
    bar.setValue(40);
    label(f, "FileClass", {6360, 5880, 3495, 375},
          "P-Zentrova sample file, Normal rate, recorded 12-15-2001 14:30:05");
}

void scaleCaptions(toolkit::Form& f) {
    auto& ticks = f.add<toolkit::TextBox>("Text2", 1);
    ticks.setRect({120, 5760, 6015, 255});
    ticks.setText("|         |         |         |         |         |         |         |");
    auto& numbers = f.add<toolkit::TextBox>("Text1", 1);
    numbers.setRect({120, 6000, 6015, 285});
    numbers.setText("0       10kHz      20kHz      30kHz      40kHz      50kHz      60kHz");
    for (auto* box : {&ticks, &numbers}) {
        box->setLocked(true);
        box->setBorder(false);
        box->setBackColor(colors::LightGrey);
    }
}

} // namespace

void buildSampleMain(toolkit::Form& form, const toolkit::FileSystem& fs) {
    topRow(form);
    zones(form);
    displayZones(form, fs);
    picZones(form);
    diskZone(form);
    scaleCaptions(form);
}

void drawSamplePlots(const toolkit::Form& form) {
    // The input: 1024 samples at 8 twips each, larger values lower, clearing ahead
    // of the trace.
    auto yOf = [](int i) {
        const double sample = 128 + 90 * std::sin(i * 0.21) + 25 * std::sin(i * 0.63);
        return 240 + 40 + 5 * sample;
    };
    for (int i = 1; i <= 700; ++i) {
        const double x = 128 + 8 * i;
        form.box(x + 16, 240, x + 36, 1814, colors::Navy);
        form.line(x - 8, yOf(i - 1), x, yOf(i), colors::Yellow);
    }
    // The analysis: a bar per bin up from the base line.
    for (int bin = 1; bin <= 512; ++bin) {
        const double x = 128 + 11.7 * bin;
        const double peak = 3000 * std::exp(-std::pow((bin - 96) / 3.0, 2)) +
                            1200 * std::exp(-std::pow((bin - 288) / 3.0, 2)) + 60 + (bin * 37 % 50);
        form.line(x, 5600, x, 5600 - peak, colors::Yellow);
    }
}

void buildSampleDirectory(toolkit::Form& f, const toolkit::FileSystem& fs) {
    const std::string tip = "Click on the Notes button for details";
    label(f, "Label14", {120, 120, 615, 255}, "History:");
    auto& combo = f.add<toolkit::ComboBox>("Combo1");
    combo.setRect({720, 120, 5055, 315});
    combo.setBackColor(colors::Menu);
    combo.addItem("C:\\DATA");
    combo.addItem("C:\\DATA\\2001");
    combo.setText("C:\\DATA");
    auto& filter = check(f, "FilterBox", -1, {120, 480, 1215, 255}, "Filter On/Off");
    filter.setCaptionLeft(true);
    auto& text = f.add<toolkit::TextBox>("Text2");
    text.setRect({1440, 480, 3135, 285});
    text.setBackColor(colors::Menu);
    button(f, "RefreshA", -1, {4800, 460, 975, 300}, "Refresh", colors::Cyan);
    label(f, "Defaultharddrive", {120, 840, 1215, 255}, "Hard Drive = C:");
    auto& drive = f.add<toolkit::DriveList>("Drive1", fs);
    drive.setRect({1440, 840, 975, 315});
    drive.setBackColor(colors::LightGrey);
    drive.setDrive("c:");
    button(f, "Notes", -1, {2520, 840, 735, 255}, "NOTES", colors::Cyan);
    auto& files = f.add<toolkit::FileList>("File1", fs);
    files.setRect({3360, 840, 2415, 4575});
    files.setBackColor(colors::LightGrey);
    files.setPath("C:\\DATA");
    files.setPattern("*.TZA");
    auto& dirs = f.add<toolkit::DirList>("Dir1", fs);
    dirs.setRect({120, 1200, 2535, 2565});
    dirs.setBackColor(colors::LightGrey);
    dirs.setPath("C:\\DATA");
    zone(f, "Shape3", {2715, 1425, 620, 495}, colors::Black);
    label(f, "Label19", {2640, 1440, 735, 255}, "EXT =", Alignment::Center).setTransparent(true);
    label(f, "Label20", {2760, 1680, 495, 255}, "TZA", Alignment::Center).setTransparent(true);
    button(f, "Quit", -1, {2760, 2520, 495, 495}, "EXIT", colors::Green);
    auto& selected = f.add<toolkit::TextBox>("Text1");
    selected.setRect({120, 3840, 3135, 285});
    selected.setLocked(true);
    selected.setBackColor(colors::LightGrey);
    selected.setText("Selected File - Nil");
    label(f, "Label2", {120, 4200, 3135, 255}, "File bytes = 0");
    label(f, "Label1", {120, 4440, 3135, 375}, "");
    zone(f, "Shape1", {120, 4920, 3135, 495}, colors::Blue);
    label(f, "Label13", {120, 4920, 3135, 255}, "Double-click on file name to select and exit",
          Alignment::Center)
        .setTransparent(true);
    label(f, "Label12", {120, 5160, 3135, 255}, "Click on file name to view details",
          Alignment::Center)
        .setTransparent(true);
    for (const auto& c : f.controls()) {
        if (c->toolTip().empty()) {
            c->setToolTip(tip);
        }
    }
}

} // namespace zentrova::qt::testing
