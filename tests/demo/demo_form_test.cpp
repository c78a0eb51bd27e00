// The demonstration window's controls as its layout gives them.

#include <gtest/gtest.h>

#include "demo/demo_form.h"
#include "toolkit/controls.h"

namespace zentrova::demo {
namespace {

namespace tk = toolkit;
namespace colors = toolkit::colors;

// One expected control. The texts are plain pointers, so the strings behind them must outlive the
// table.
struct Row {
    const char* name;
    tk::Rect rect;
    const char* caption;
    const char* tip;
    tk::Color back;
};

TEST(DemoFormTest, EveryControlStandsWhereTheLayoutPutsIt) {
    const auto form = buildDemoForm();
    EXPECT_EQ(form->caption(), "Tolvar Zentrova Analyser Demo");
    EXPECT_EQ(form->backColor(), colors::LightGrey);
    // The form is built hidden, so building it alone puts no window on the screen.
    EXPECT_FALSE(form->visible());
    // These three tips are shared by several rows. They are named variables because the rows keep
    // only their c_str() pointers, which would dangle if the strings were temporaries.
    const std::string span = "Click on 'Samples Span' to display a brief commentary";
    const std::string trig = "Click on 'Sample Trig Values' to display a brief commentary";
    const std::string panel = "Click anywhere on this panel's words to display a brief commentary";
    const Row rows[] = {
        {"Label1", {8400, 840, 735, 495}, "Samples Span =", span.c_str(), colors::Yellow},
        {"Label7", {8400, 1245, 735, 225}, "512", span.c_str(), colors::Yellow},
        {"Label6", {8400, 1440, 735, 225}, "Round 0", span.c_str(), colors::Yellow},
        {"Label2", {8400, 1800, 735, 615}, "Sample Trig Values", trig.c_str(), colors::Yellow},
        {"Label3",
         {8400, 2400, 735, 855},
         "Green = Real   Red = Imaginary",
         trig.c_str(),
         colors::Yellow},
        {"Label4",
         {8400, 3600, 735, 975},
         "Interim Combined     and      \"Sorted\"  Results ",
         panel.c_str(),
         colors::Yellow},
        {"Label5",
         {8400, 5040, 735, 1095},
         "Final Fully Sorted and Expanded Results",
         panel.c_str(),
         colors::Yellow},
        {"Label12",
         {8400, 6120, 750, 255},
         "Finished",
         "Click on Start to show again",
         colors::Red},
        {"Label11",
         {120, 0, 1455, 225},
         "Demo Rate Slider >",
         "Controls rate at which each demo analysis step is shown",
         colors::Cyan},
        {"Label10", {1920, 0, 615, 225}, "Slowest", "Sets demo rate to slowest", colors::Cyan},
        {"Label9", {5760, 0, 615, 225}, "Fastest", "Sets demo rate to fastest", colors::Cyan},
        {"Quit", {8400, 0, 755, 375}, "Exit", "Exit back to main screen", colors::Green},
        {"StartDemo",
         {8400, 360, 755, 465},
         "Start",
         "Starts demo of principal analysis processes",
         colors::Cyan},
        {"Label13",
         {120, 6480, 4695, 255},
         "Hover mouse cursor over buttons/labels for functional description",
         "Just as on the main screen",
         colors::Cyan},
        {"Label8",
         {5040, 6480, 4095, 255},
         "Caution - response to mouse clicks varies with demo rate",
         "Don't always expect a speedy response!",
         colors::Cyan},
    };
    for (const Row& r : rows) {
        // Each control is fetched by its common base type, so the loop need not know what kind it
        // is. The name is added to each check, since a failure would otherwise not tell which row
        // it came from.
        const tk::Control& c = form->get<tk::Control>(r.name);
        EXPECT_EQ(c.rect(), r.rect) << r.name;
        EXPECT_EQ(c.caption(), r.caption) << r.name;
        EXPECT_EQ(c.toolTip(), r.tip) << r.name;
        EXPECT_EQ(c.backColor(), r.back) << r.name;
        // Label12, the "Finished" sign, is the one row that starts hidden. Making a std::string of
        // the name compares the letters; two plain pointers would be compared by address.
        EXPECT_EQ(c.visible(), std::string(r.name) != "Label12") << r.name;
        // Every control lies inside the client area.
        EXPECT_LE(r.rect.left + r.rect.width, form->clientWidth()) << r.name;
        // The rows set the smallest client area that passes. Quit reaches furthest right, at 8400
        // + 755 = 9155, and the two bottom labels furthest down, at 6480 + 255 = 6735.
        EXPECT_LE(r.rect.top + r.rect.height, form->clientHeight()) << r.name;
    }
    EXPECT_EQ(form->get<tk::Label>("Label12").foreColor(), colors::White);
    EXPECT_TRUE(form->get<tk::Label>("Label12").font().bold);

    // The boxes repeat every 1560 units and are 1455 high, which leaves a gap of 105 between them.
    // The last one ends at 4920 + 1455 = 6375, above the bottom labels at 6480.
    const int tops[] = {240, 1800, 3360, 4920};
    for (int b = 0; b < 4; ++b) {
        // Shape names count from 1: Shape1 to Shape4 are the wide boxes, and Shape5 to Shape8 the
        // side panels at the same heights. For b = 2 the pair is Shape3 and Shape7.
        const auto& box = form->get<tk::Shape>("Shape" + std::to_string(b + 1));
        // The parentheses around the Rect are needed because the macro would otherwise take the
        // commas inside the braces as separators between its own arguments.
        EXPECT_EQ(box.rect(), (tk::Rect{120, tops[b], 8250, 1455})) << b;
        EXPECT_EQ(box.backColor(), colors::Navy);
        EXPECT_TRUE(box.filled());
        EXPECT_EQ(box.borderWidth(), b == 0 ? 1 : 2);
        const auto& side = form->get<tk::Shape>("Shape" + std::to_string(b + 5));
        EXPECT_EQ(side.rect(), (tk::Rect{8400, tops[b], 735, 1455})) << b;
        EXPECT_EQ(side.backColor(), colors::Yellow);
    }

    const auto& slider = form->get<tk::Slider>("HScroll1");
    EXPECT_EQ(slider.rect(), (tk::Rect{2520, 0, 3255, 225}));
    EXPECT_EQ(slider.min(), 1);
    EXPECT_EQ(slider.max(), 1000);
    EXPECT_EQ(slider.smallChange(), 10);
    EXPECT_EQ(slider.largeChange(), 100);
    // The slider starts at the top of its range of 1 to 1000, not in the middle.
    EXPECT_EQ(slider.value(), 1000);
    const auto& magnify = form->get<tk::CheckBox>("Magnify");
    EXPECT_EQ(magnify.rect(), (tk::Rect{6480, 0, 1695, 225}));
    EXPECT_EQ(magnify.caption(), "Magnify Boxes 2-4");
    EXPECT_FALSE(magnify.ticked());
    const auto& timer = form->get<tk::Timer>("Timer1");
    // The interval is already set, but the timer is off, so building the form sets nothing
    // ticking.
    EXPECT_EQ(timer.interval(), 1);
    EXPECT_FALSE(timer.enabled());
}

} // namespace
} // namespace zentrova::demo
