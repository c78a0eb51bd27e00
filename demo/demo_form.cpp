/*
 * Builds the demonstration window with its controls placed and styled, but without behaviour. The
 * build functions fill one form in turn, and buildDemoForm hands it to the caller, who owns it.
 * Demonstration later finds the controls by the names given here, attaches the handlers and draws
 * inside the rectangles of the plot boxes, so names and positions form a contract between the two.
 */
#include "demo/demo_form.h"

#include <string>

#include "toolkit/form_layout.h"

namespace zentrova::demo {

namespace tk = toolkit;
namespace colors = toolkit::colors;

namespace {

constexpr const char* kSpanTip = "Click on 'Samples Span' to display a brief commentary";
constexpr const char* kTrigTip = "Click on 'Sample Trig Values' to display a brief commentary";
constexpr const char* kPanelTip =
    "Click anywhere on this panel's words to display a brief commentary";

// Each pass adds a plot box and the yellow panel to its right: b = 1 gives Shape2 and Shape6, both
// at 1800. The tops are 1560 apart and the boxes 1455 high, which leaves a gap of 105.
// Demonstration reads the rectangles of Shape1 to Shape4 for its scales and wipes with the same
// navy, so a new fill colour must be changed in both.
void buildPlotBoxes(tk::Form& f) {
    const int tops[] = {240, 1800, 3360, 4920};
    for (int b = 0; b < 4; ++b) {
        auto& box = f.add<tk::Shape>("Shape" + std::to_string(b + 1));
        box.setRect({120, tops[b], 8250, 1455});
        box.setFilled(true);
        box.setBackColor(colors::Navy);
        box.setBorderColor(colors::Navy);
        box.setBorderWidth(b == 0 ? 1 : 2);
        auto& side = f.add<tk::Shape>("Shape" + std::to_string(b + 5));
        side.setRect({8400, tops[b], 735, 1455});
        side.setFilled(true);
        side.setBackColor(colors::Yellow);
        side.setBorderColor(colors::Yellow);
    }
}

// Gives the side labels their common look and returns the label, so that a caller can override
// part of it, as is done for Label12.
tk::Label& panelLabel(tk::Form& f, const char* name, tk::Rect r, std::string caption,
                      const char* tip) {
    auto& l = tk::place(f.add<tk::Label>(name), r, std::move(caption), tip);
    l.setAlignment(tk::Alignment::Center);
    l.setBackColor(colors::Yellow);
    l.setWordWrap(true);
    return l;
}

void buildSidePanels(tk::Form& f) {
    // Starts at 840 because the Start button above it ends at 360 + 465 = 825.
    panelLabel(f, "Label1", {8400, 840, 735, 495}, "Samples Span =", kSpanTip);
    // The captions of Label7 and Label6 are only starting values; Demonstration::showRound
    // overwrites them with the current span and round.
    panelLabel(f, "Label7", {8400, 1245, 735, 225}, "512", kSpanTip);
    panelLabel(f, "Label6", {8400, 1440, 735, 225}, "Round 0", kSpanTip);
    panelLabel(f, "Label2", {8400, 1800, 735, 615}, "Sample Trig Values", kTrigTip);
    panelLabel(f, "Label3", {8400, 2400, 735, 855}, "Green = Real   Red = Imaginary", kTrigTip);
    panelLabel(f, "Label4", {8400, 3600, 735, 975}, kLabel4Caption, kPanelTip);
    panelLabel(f, "Label5", {8400, 5040, 735, 1095}, "Final Fully Sorted and Expanded Results",
               kPanelTip);
    auto& finished = panelLabel(f, "Label12", {8400, 6120, 750, 255}, "Finished",
                                "Click on Start to show again");
    finished.setBackColor(colors::Red);
    finished.setForeColor(colors::White);
    finished.setFont(tk::Font{"MS Sans Serif", 8.25, true});
    // Stays hidden until Demonstration::finish shows it; opening the demonstration or pressing
    // Start hides it again.
    finished.hide();
}

tk::Label& cyanLabel(tk::Form& f, const char* name, tk::Rect r, std::string caption,
                     std::string tip) {
    auto& l = tk::place(f.add<tk::Label>(name), r, std::move(caption), std::move(tip));
    l.setBackColor(colors::Cyan);
    return l;
}

void buildTopRow(tk::Form& f) {
    cyanLabel(f, "Label11", {120, 0, 1455, 225}, "Demo Rate Slider >",
              "Controls rate at which each demo analysis step is shown");
    cyanLabel(f, "Label10", {1920, 0, 615, 225}, "Slowest", "Sets demo rate to slowest");
    auto& slider = tk::place(f.add<tk::Slider>("HScroll1"), {2520, 0, 3255, 225}, "");
    // The lower end is 1 because Demonstration divides by this value to get its delay. The upper
    // end is the setting at which one call completes a whole round, and it is also the starting
    // value. Clicks on the Slowest and Fastest labels set these same two ends, so a new range must
    // be carried over there.
    slider.setRange(1, 1000);
    slider.setSteps(10, 100);
    slider.setValue(1000);
    cyanLabel(f, "Label9", {5760, 0, 615, 225}, "Fastest", "Sets demo rate to fastest");
    tk::place(f.add<tk::CheckBox>("Magnify"), {6480, 0, 1695, 225}, "Magnify Boxes 2-4",
              "Increases plot height in relation to Round for better visibility of values");
    tk::colouredButton(f, "Quit", {8400, 0, 755, 375}, "Exit", "Exit back to main screen",
                       colors::Green);
    tk::colouredButton(f, "StartDemo", {8400, 360, 755, 465}, "Start",
                       "Starts demo of principal analysis processes", colors::Cyan);
}

void buildBottomRow(tk::Form& f) {
    cyanLabel(f, "Label13", {120, 6480, 4695, 255},
              "Hover mouse cursor over buttons/labels for functional description",
              "Just as on the main screen");
    cyanLabel(f, "Label8", {5040, 6480, 4095, 255},
              "Caution - response to mouse clicks varies with demo rate",
              "Don't always expect a speedy response!");
}

} // namespace

std::unique_ptr<tk::Form> buildDemoForm() {
    auto f = std::make_unique<tk::Form>("ZentrovaDemo", kDemoCaption, kDemoClientWidth,
                                        kDemoClientHeight);
    f->setBackColor(colors::LightGrey);
    buildPlotBoxes(*f);
    buildSidePanels(*f);
    buildTopRow(*f);
    buildBottomRow(*f);
    // Created switched off, because a tick has nothing to do until StartDemoAnalysis has set up a
    // run.
    auto& timer = f->add<tk::Timer>("Timer1");
    timer.setInterval(1);
    timer.setEnabled(false);
    return f;
}

} // namespace zentrova::demo
