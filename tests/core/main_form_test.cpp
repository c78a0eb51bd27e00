#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/main_form.h"
#include "platform/host_file_system.h"
#include "tests/support/temp_dir.h"

// The main window against its layout tables: every control by name, position and size,
// caption and tooltip (nullptr: not checked here).

namespace zentrova::core {
namespace {

namespace tk = toolkit;

struct Expected {
    const char* name;
    int index;
    tk::Rect rect;
    const char* caption;
    const char* tip;
};

const Expected kControls[] = {
    {"Shape2", -1, {120, 240, 6015, 1575}, nullptr, nullptr},
    {"Shape1", -1, {120, 1920, 6030, 3765}, nullptr, nullptr},
    {"DateTime",
     -1,
     {120, 0, 1335, 225},
     "Display Date/Time",
     "Displays date/time at which last analysis was plotted"},
    {"DateLabel",
     -1,
     {1680, 0, 855, 225},
     "Date",
     "Displays date/time at which last analysis was plotted"},
    {"TimeLabel",
     -1,
     {2640, 0, 855, 225},
     "Time",
     "Displays date/time at which last analysis was plotted"},
    {"SpecialNote",
     -1,
     {3840, 0, 975, 225},
     "Special Note",
     "Click here to read an important caution!"},
    {"Label4",
     -1,
     {5280, 0, 4695, 225},
     "Hover mouse cursor over buttons/labels for functional description",
     "It does what it says on the label! But click here for an additional note."},
    {"Expanded",
     -1,
     {6360, 600, 855, 255},
     "Expand",
     "Expands plot display of pre-analysis waveform to show better detail of high-frequency "
     "waveforms. Does not affect analyis results"},
    {"SyncButton",
     -1,
     {7200, 600, 735, 255},
     "Sync",
     "Synchronises start position of pre-analysis waveform "},
    {"Drive1",
     -1,
     {9000, 600, 800, 315},
     nullptr,
     "Selects drive to be treated as Hard Drive - see notes in Directory screen (via Disk Path "
     "green buttons)"},
    {"Demo", -1, {6360, 1120, 615, 225}, "Demo", "Click to enter Analysis Demo screen"},
    {"Command2",
     -1,
     {8880, 1120, 975, 225},
     "Edit Scales",
     "Allows scale markings to be customised and then saved to disk"},
    {"Amplified", -1, {6360, 1380, 855, 195}, "Amplify", "Shows analysis as amplified display"},
    {"OverlayIt",
     -1,
     {7200, 1380, 855, 195},
     "Overlay",
     "Causes each analysis plot to be superimposed on previous plots"},
    {"Expand2",
     -1,
     {8040, 1380, 855, 195},
     "Expand",
     "Expands left-hand end of analysis display to give better view of low frequency plot. The "
     "frequency scale value shown should be divided by 10"},
    {"BarGraphOn",
     -1,
     {8880, 1380, 975, 195},
     "Bargraph",
     "Switches between continuous line drawing between sample values, or showing each sample value "
     "as a vertical line"},
    {"SinglePlot",
     -1,
     {6360, 2160, 615, 495},
     " Single  Plot  ",
     "Causes analysis and plotting of a single sample section from PIC unit "},
    {"ContinuousButton0",
     -1,
     {7200, 2280, 615, 255},
     "Run",
     "Turns continuous sampling and plotting of PIC unit data on and off"},
    {"SaveIt",
     -1,
     {6360, 2760, 1575, 195},
     "Save Next Batch",
     "Causes next PIC sample to be saved to disk with coded Date/Time name plus extension TZA "},
    {"Saved", -1, {6360, 2760, 1575, 195}, "Saved", ""},
    {"Label12", -1, {8400, 1845, 1335, 735}, "TOLVAR PIC ZENTROVA ANALYSER", nullptr},
    {"Active0",
     -1,
     {8520, 2640, 1155, 255},
     "PIC Mode",
     "Shows whether PIC or Disk is data source currently in use "},
    {"Active1",
     -1,
     {8520, 2640, 1140, 225},
     "Disk Mode",
     "Shows whether PIC or Disk is data source currently in use "},
    {"ZentrovaUnit",
     -1,
     {6360, 3165, 1575, 255},
     " P-Zentrova",
     "Click on this label to activate P-Zentrova controls"},
    {"Label5",
     -1,
     {6360, 3480, 1575, 255},
     " Not Selected",
     "Click on this label to activate P-Zentrova controls"},
    {"MarvixUnit",
     -1,
     {8520, 3165, 1335, 255},
     " P-Marvix",
     "Click on this label to activate P-Marvix controls"},
    {"Label8",
     -1,
     {8280, 3480, 1575, 255},
     " Not Selected",
     "Click on this label to activate P-Marvix controls"},
    {"Channel", -1, {9000, 3600, 855, 255}, "Chan 2", "Selects between Chan 1 and Chan 2"},
    {"SinglePlotDisk",
     -1,
     {6480, 4140, 975, 225},
     "Single Plot",
     "Causes analysis and plotting of a single sample section from disk file"},
    {"ContinuousButton1",
     -1,
     {8880, 4160, 615, 255},
     "Run",
     "Turns continuous plotting of disk data on and off"},
    {"Frame1", -1, {6360, 4360, 375, 1100}, "", ""},
    {"ProgressBar1",
     -1,
     {6360, 5520, 3495, 255},
     "",
     "Show progress as sections of selected disk file are processed"},
    {"FileClass",
     -1,
     {6360, 5880, 3495, 375},
     "",
     "Shows details of selected disk file origin and date/time of recording"},
    {"Shape5", -1, {6240, 240, 1815, 735}, nullptr, nullptr},
    {"Label2",
     -1,
     {6360, 240, 1575, 255},
     "Input Display",
     "Zone which controls the way pre-analysis waveform data is displayed"},
    {"Shape8", -1, {8160, 240, 1815, 735}, nullptr, nullptr},
    {"Label11",
     -1,
     {9000, 270, 735, 225},
     "System",
     "Zone which allows PC's correct printer port register address plus Hard Drive to be selected"},
    {"Shape6", -1, {6240, 1080, 3735, 615}, nullptr, nullptr},
    {"Label3",
     -1,
     {6960, 1125, 1935, 270},
     "Analysis Display",
     "Zone which controls the way analysis data is displayed"},
    {"Shape7", -1, {6240, 1800, 1815, 1215}, nullptr, nullptr},
    {"Label6",
     -1,
     {6840, 1845, 975, 255},
     "PIC Path",
     "Zone for selecting way in which PIC-sampled data is acquired"},
    {"Shape10", -1, {8160, 1800, 1815, 1215}, nullptr, nullptr},
    {"Shape3", -1, {6240, 3120, 1815, 855}, nullptr, nullptr},
    {"Shape9", -1, {8160, 3120, 1815, 855}, nullptr, nullptr},
    {"Shape4", -1, {6240, 4080, 3735, 2295}, nullptr, nullptr},
    {"Label1",
     -1,
     {7560, 4140, 1215, 255},
     " Disk Path",
     "Zone for selecting analysis of pre-recorded waveform files"},
    {"Shape11", -1, {90, 5655, 6085, 720}, nullptr, nullptr},
    {"Option1", 1, {6360, 3360, 855, 255}, "Normal", "Fastest P-Zentrova sample rate"},
    {"Option1", 0, {6360, 3600, 735, 255}, "Slow", "Sets P-Zentrova sample rate to one-tenth"},
    {"Option1",
     2,
     {7080, 3600, 855, 255},
     "V.Slow",
     "Sets P-Zentrova sample rate to one-hundredth"},
    {"Option1", 3, {8280, 3360, 855, 255}, "Normal", "Sets Fosc = 0 "},
    {"Option1", 4, {8280, 3600, 660, 255}, "Slow", "Sets Fosc= 1  "},
    {"Port", 0, {8280, 260, 735, 255}, "378h", "Sets PC's port address register to hex 0378"},
    {"Port", 1, {8280, 480, 735, 255}, "278h", "Sets PC's port address register to hex 0278"},
    {"Port", 2, {8280, 720, 735, 225}, "3BCh", "Sets PC's port address register to hex 03BC"},
    {"PSDirectory",
     2,
     {6720, 4440, 495, 255},
     "TZA",
     "Accesses directory for Zentrova disk files with extension TZA"},
    {"PSDirectory",
     0,
     {6720, 4680, 495, 255},
     "W??",
     "Accesses directory for P-Marvix and Marvix disk files with extension W followed by any "
     "other 2 characters"},
    {"PSDirectory",
     1,
     {6720, 4920, 495, 255},
     "QDK",
     "Accesses directory for Marvix simulation disk files with extension QDK"},
    {"PSDirectory", 3, {6720, 5160, 495, 255}, "All", "Accesses directory for all disk files"},
    {"Named",
     2,
     {7320, 4440, 2415, 255},
     "No File Selected Yet",
     "Double-click on file name for full path details"},
    {"Named",
     0,
     {7320, 4680, 2415, 255},
     "No File Selected Yet",
     "Double-click on file name for full path details"},
    {"Named",
     1,
     {7320, 4920, 2415, 255},
     "No File Selected Yet",
     "Double-click on file name for full path details"},
    {"Named",
     3,
     {7320, 5160, 2415, 255},
     "No File Selected Yet",
     "Double-click on file name for full path details"},
    {"Bytes", 2, {9360, 4440, 495, 255}, "0", "Number of bytes in selected file"},
    {"Bytes", 0, {9360, 4680, 495, 255}, "0", "Number of bytes in selected file"},
    {"Bytes", 1, {9360, 4920, 495, 255}, "0", "Number of bytes in selected file"},
    {"Bytes", 3, {9360, 5160, 495, 255}, "0", "Number of bytes in selected file"},
    {"Command1",
     -1,
     {2880, 4800, 615, 495},
     "Save Scales",
     "Causes customised scale marking to be save to disk for recall when program is re-run"},
};

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() : fs_(platform::DriveMap({{'C', dir_.path()}})), form_(buildMainForm(fs_)) {}
    testing::TempDir dir_;
    platform::HostFileSystem fs_;
    std::unique_ptr<tk::Form> form_;
};

TEST_F(MainFormTest, EveryControlStandsWhereTheLayoutPutsItWithItsTexts) {
    for (const auto& e : kControls) {
        const tk::Control* c = form_->find(e.name, e.index);
        ASSERT_NE(c, nullptr) << e.name << "(" << e.index << ")";
        EXPECT_EQ(c->rect(), e.rect) << c->qualifiedName();
        if (e.caption != nullptr) {
            EXPECT_EQ(c->caption(), e.caption) << c->qualifiedName();
        }
        if (e.tip != nullptr) {
            EXPECT_EQ(c->toolTip(), e.tip) << c->qualifiedName();
        }
    }
}

TEST_F(MainFormTest, WindowAndSlotRadioButtons) {
    EXPECT_EQ(form_->caption(), "Tolvar Zentrova Analyser (TZA) V1.0");
    EXPECT_EQ(form_->clientWidth(), 10080);
    EXPECT_EQ(form_->clientHeight(), 6465);
    // Slot rows from the top: 2, 0, 1, 3, inside the borderless frame.
    const int frameTops[] = {330, 570, 80, 840};
    for (int k = 0; k < 4; ++k) {
        const auto& o = form_->get<tk::OptionButton>("Option2", k);
        EXPECT_EQ(o.container(), "Frame1");
        EXPECT_EQ(o.top(), frameTops[k]) << k;
        EXPECT_EQ(o.width(), 330);
        EXPECT_EQ(o.toolTip(), "Activates named file shown on this line");
        EXPECT_FALSE(o.value());
    }
    for (int k = 0; k < 5; ++k) {
        for (const char* name : {"Text1", "Text2"}) {
            const auto& t = form_->get<tk::TextBox>(name, k);
            EXPECT_EQ(t.rect(), (std::string(name) == "Text1" ? tk::Rect{120, 6000, 6015, 285}
                                                              : tk::Rect{120, 5760, 6015, 255}));
            EXPECT_TRUE(t.locked());
            EXPECT_FALSE(t.border());
            EXPECT_FALSE(t.visible());
            EXPECT_EQ(t.backColor(), tk::colors::LightGrey);
        }
    }
    const std::string exitTip = form_->get<tk::Label>("Label12").toolTip();
    const std::string ending =
        "Clicking here causes immediate exit from the program (as does top-right Windows X "
        "button)";
    ASSERT_GT(exitTip.size(), ending.size());
    EXPECT_EQ(exitTip.substr(exitTip.size() - ending.size()), ending);
}

TEST_F(MainFormTest, StartStatesColoursAndFonts) {
    const std::set<std::string> hidden = {"Saved",  "Active1", "Active2", "Label5",
                                          "Label8", "Channel", "Command1"};
    for (const auto& c : form_->controls()) {
        if (c->kind() == tk::ControlKind::Timer || c->name() == "Text1" || c->name() == "Text2" ||
            c->name() == "Option1") {
            continue;
        }
        EXPECT_EQ(c->visible(), hidden.count(c->name()) == 0) << c->qualifiedName();
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(form_->get<tk::OptionButton>("Option1", k).visible());
    }
    EXPECT_EQ(form_->get<tk::CheckBox>("Port", 0).value(), 1);
    for (const char* box : {"Expanded", "SyncButton", "Amplified", "OverlayIt", "Expand2",
                            "BarGraphOn", "ContinuousButton0", "ContinuousButton1", "SaveIt"}) {
        EXPECT_EQ(form_->get<tk::CheckBox>(box).value(), 0) << box;
    }
    for (const char* shape : {"Shape1", "Shape2"}) {
        const auto& s = form_->get<tk::Shape>(shape);
        EXPECT_TRUE(s.filled());
        EXPECT_EQ(s.backColor(), tk::colors::Navy);
    }
    for (const char* zone : {"Shape3", "Shape4", "Shape5", "Shape6", "Shape7", "Shape8", "Shape9",
                             "Shape10", "Shape11"}) {
        const auto& s = form_->get<tk::Shape>(zone);
        EXPECT_EQ(s.shape(), tk::ShapeKind::RoundedRectangle) << zone;
        EXPECT_EQ(s.borderColor(), tk::colors::Navy);
        EXPECT_EQ(s.borderWidth(), 2);
        EXPECT_FALSE(s.filled());
    }
    const struct {
        const char* name;
        tk::Color fore;
    } boldLabels[] = {{"Label2", tk::colors::Navy},       {"Label11", tk::colors::Navy},
                      {"Label3", tk::colors::Navy},       {"Label6", tk::colors::Navy},
                      {"Label1", tk::colors::Navy},       {"ZentrovaUnit", tk::colors::Navy},
                      {"MarvixUnit", tk::colors::Navy},   {"Label5", tk::colors::Red},
                      {"Label8", tk::colors::Red},        {"Label12", tk::colors::Red},
                      {"Active0", tk::colors::DarkGreen}, {"Active1", tk::colors::DarkGreen},
                      {"Active2", tk::colors::DarkGreen}};
    for (const auto& b : boldLabels) {
        const auto& l = form_->get<tk::Label>(b.name);
        EXPECT_TRUE(l.font().bold) << b.name;
        EXPECT_EQ(l.font().points, 9.75) << b.name;
        EXPECT_EQ(l.foreColor(), b.fore) << b.name;
    }
    const struct {
        const char* name;
        int index;
        tk::Color back;
    } buttons[] = {{"Demo", -1, tk::colors::Yellow},     {"Command2", -1, tk::colors::Cyan},
                   {"SinglePlot", -1, tk::colors::Cyan}, {"SinglePlotDisk", -1, tk::colors::Cyan},
                   {"Command1", -1, tk::colors::Yellow}, {"PSDirectory", 0, tk::colors::Green},
                   {"PSDirectory", 3, tk::colors::Green}};
    for (const auto& b : buttons) {
        const auto& button = form_->get<tk::CommandButton>(b.name, b.index);
        EXPECT_TRUE(button.graphical()) << b.name;
        EXPECT_EQ(button.backColor(), b.back) << b.name;
    }
    EXPECT_EQ(form_->get<tk::Label>("SpecialNote").backColor(), tk::colors::Cyan);
    EXPECT_EQ(form_->get<tk::Label>("Label4").backColor(), tk::colors::Cyan);
    EXPECT_EQ(form_->get<tk::Label>("Saved").backColor(), tk::colors::Cyan);
    EXPECT_EQ(form_->get<tk::Label>("Label8").backColor(), tk::colors::LightGrey);
}

} // namespace
} // namespace zentrova::core
