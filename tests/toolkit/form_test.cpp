#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/recording_canvas.h"

namespace zentrova::toolkit {
namespace {

TEST(FormTest, FindsControlsByNameAndIndex) {
    Form form("ZentrovaMain", "T", 10080, 6465);
    form.add<Label>("Named", 0);
    auto& named2 = form.add<Label>("Named", 2);
    form.add<CheckBox>("Amplified");
    EXPECT_EQ(&form.get<Label>("Named", 2), &named2);
    EXPECT_EQ(form.find("Named", 5), nullptr);
    EXPECT_THROW(form.get<Label>("Amplified"), std::logic_error);
}

TEST(FormTest, ControlsInAFrameArePlacedRelativeToIt) {
    Form form("ZentrovaMain", "T", 10080, 6465);
    auto& frame = form.add<Frame>("Frame1");
    frame.setRect({6360, 4360, 375, 1100});
    auto& option = form.add<OptionButton>("Option2", 2);
    option.setContainer("Frame1");
    option.setRect({0, 80, 330, 255});
    EXPECT_EQ(form.absoluteRect(option), (Rect{6360, 4440, 330, 255}));
}

TEST(FormTest, DrawingGoesToTheCanvasInOrder) {
    Form form("ZentrovaMain", "T", 10080, 6465);
    RecordingCanvas canvas;
    form.setCanvas(&canvas);
    form.box(118, 240, 150, 1805, colors::Navy);
    form.line(130, 240, 131.748046875, 5505, colors::White);
    ASSERT_EQ(canvas.primitives().size(), 2u);
    EXPECT_EQ(canvas.primitives()[1],
              (RecordingCanvas::Primitive{RecordingCanvas::Kind::Line, 130, 240, 131.748046875,
                                          5505, colors::White}));
    form.setCanvas(nullptr);
    form.line(0, 0, 1, 1, colors::White);  // a window no one shows draws nowhere
    EXPECT_EQ(canvas.primitives().size(), 2u);
}

TEST(FormTest, ShowActivatesEveryTimeAndHideOnlyWhenShown) {
    Form form("ZentrovaDir", "T", 5895, 5580);
    std::vector<FormProperty> seen;
    form.observe([&](const Form&, FormProperty p) { seen.push_back(p); });
    form.show();
    form.show();
    form.hide();
    form.hide();
    EXPECT_EQ(seen, (std::vector<FormProperty>{FormProperty::Visible, FormProperty::Activate,
                                               FormProperty::Activate, FormProperty::Visible}));
}

// A window made when its form first shows starts observing while the form tells of
// the showing, and must hear of it; the vector of observers grows meanwhile.
TEST(FormTest, ObserverAddedWhileTellingIsToldTheSameChange) {
    Form form("ZentrovaDir", "T", 5895, 5580);
    std::vector<std::string> seen;
    int added = 0;
    form.observe([&](const Form& f, FormProperty p) {
        seen.push_back("first");
        if (p == FormProperty::Visible && f.visible() && added == 0) {
            for (added = 1; added <= 20; ++added) {
                form.observe([&seen, added](const Form&, FormProperty q) {
                    if (q == FormProperty::Visible) {
                        seen.push_back("late " + std::to_string(added));
                    }
                });
            }
        }
    });
    form.show();
    ASSERT_EQ(seen.size(), 22u); // Visible to all 21, then Activate to the first only
    EXPECT_EQ(seen[1], "late 1");
    EXPECT_EQ(seen[20], "late 20");
    EXPECT_EQ(seen[21], "first");
    seen.clear();
    form.hide();
    EXPECT_EQ(seen.size(), 21u);
}

}  // namespace
}  // namespace zentrova::toolkit
