// Check boxes and option buttons: a click reaches the model through the gate, and
// the widget then shows the model's value, not what Qt would have toggled.

#include <QCheckBox>
#include <QRadioButton>

#include "tests/qt/user_click.h"
#include "tests/qt/view_fixture.h"
#include "toolkit/failure.h"

namespace zentrova::qt::testing {
namespace {

using toolkit::CheckBox;
using toolkit::OptionButton;

class CheckBoxView : public ViewFixture {
protected:
    CheckBoxView() { box.setCaption("Run"); }

    CheckBox& box = addAt<CheckBox>({300, 300, 1200, 255}, "ContinuousButton0");
    int clicks = 0;
};

TEST_F(CheckBoxView, ClickTicksAndUnticksThroughTheModel) {
    box.onClick([&] { ++clicks; });
    open();
    auto* w = widgetOf<QCheckBox>(box);
    userClick(w);
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(w->checkState(), Qt::Checked);
    userClick(w);
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(w->checkState(), Qt::Unchecked);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckBoxView, HandlerThatUnticksTheBoxLeavesItUnticked) {
    box.onClick([&] {
        ++clicks;
        if (box.ticked()) {
            box.untick(); // refuses, as a run that cannot start does
        }
    });
    open();
    auto* w = widgetOf<QCheckBox>(box);
    userClick(w);
    EXPECT_EQ(clicks, 2); // the click, then the untick from code
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(w->checkState(), Qt::Unchecked);
}

TEST_F(CheckBoxView, ClickThatTheProgramNoLongerTakesChangesNothing) {
    open();
    auto* w = widgetOf<QCheckBox>(box);
    gate.run([] { throw toolkit::ProgramEnd{0}; });
    w->show(); // the end closed the window; the widget is still there to click
    userClick(w);
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(w->checkState(), Qt::Unchecked);
}

TEST_F(CheckBoxView, ShowsEveryValueSetFromCode) {
    open();
    auto* w = widgetOf<QCheckBox>(box);
    const std::pair<int, Qt::CheckState> cases[] = {
        {1, Qt::Checked}, {2, Qt::PartiallyChecked}, {0, Qt::Unchecked}};
    for (const auto& [value, state] : cases) {
        box.setValue(value);
        EXPECT_EQ(w->checkState(), state) << "value " << value;
    }
}

class OptionButtonView : public ViewFixture {
protected:
    OptionButtonView() {
        for (int i = 0; i < 3; ++i) {
            auto& b = addAt<OptionButton>({300, 300 + 300 * i, 1200, 255}, "Option1", i);
            b.onClick([this, i] { clicked.push_back(i); });
            unit.push_back(&b);
        }
        addAt<toolkit::Frame>({2000, 300, 1500, 1200}, "Frame1").setBorder(false);
        for (int i = 0; i < 2; ++i) {
            auto& b = addAt<OptionButton>({0, 300 * i, 1200, 255}, "Option2", i);
            b.setContainer("Frame1");
            slot.push_back(&b);
        }
    }

    std::vector<bool> shown(const std::vector<OptionButton*>& group) {
        std::vector<bool> out;
        for (auto* b : group) {
            out.push_back(widgetOf<QRadioButton>(*b)->isChecked());
        }
        return out;
    }

    std::vector<OptionButton*> unit;
    std::vector<OptionButton*> slot;
    std::vector<int> clicked;
};

TEST_F(OptionButtonView, ClickSelectsOneOfItsGroupOnly) {
    slot[0]->select();
    unit[0]->select();
    open();
    userClick(widgetOf<QRadioButton>(*unit[1]));
    EXPECT_EQ(shown(unit), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shown(slot), (std::vector<bool>{true, false})); // the frame's own group
    unit[2]->select();
    EXPECT_EQ(shown(unit), (std::vector<bool>{false, false, true}));
}

TEST_F(OptionButtonView, ClickOnTheSelectedButtonKeepsItSelected) {
    unit[1]->select();
    clicked.clear();
    open();
    userClick(widgetOf<QRadioButton>(*unit[1]));
    EXPECT_TRUE(unit[1]->value());
    EXPECT_EQ(shown(unit), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clicked, std::vector<int>{1});
}

} // namespace
} // namespace zentrova::qt::testing
