#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/toolkit/memory_file_system.h"
#include "toolkit/failure.h"
#include "toolkit/form.h"

namespace zentrova::toolkit {
namespace {

TEST(CheckBoxTest, SettingAChangedValueRunsClickBeforeTheSetterReturns) {
    Form form("F", "", 1000, 1000);
    auto& box = form.add<CheckBox>("Run");
    std::vector<int> seen;
    box.onClick([&] { seen.push_back(box.value()); });

    box.setValue(1);
    EXPECT_EQ(seen, std::vector<int>({1}));  // handler saw the new value
    box.setValue(1);                          // unchanged: no handler
    EXPECT_EQ(seen.size(), 1u);
    box.setValue(2);
    box.setValue(0);
    EXPECT_EQ(seen, std::vector<int>({1, 2, 0}));
}

TEST(CheckBoxTest, UserClickTogglesAndAGreyedBoxGoesToUnticked) {
    Form form("F", "", 1000, 1000);
    auto& box = form.add<CheckBox>("Amplified");
    int clicks = 0;
    box.onClick([&] { ++clicks; });
    box.userClick();
    EXPECT_EQ(box.value(), 1);
    box.userClick();
    EXPECT_EQ(box.value(), 0);
    box.setValue(2);
    box.userClick();
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(clicks, 4);
}

TEST(CheckBoxTest, HandlersNestWhenAHandlerSetsAnotherBox) {
    Form form("F", "", 1000, 1000);
    auto& a = form.add<CheckBox>("A");
    auto& b = form.add<CheckBox>("B");
    std::vector<std::string> order;
    a.onClick([&] {
        order.push_back("a-start");
        b.setValue(a.value());
        order.push_back("a-end");
    });
    b.onClick([&] { order.push_back("b"); });
    a.userClick();
    EXPECT_EQ(order, (std::vector<std::string>{"a-start", "b", "a-end"}));
}

TEST(OptionButtonTest, OneSelectedPerContainerAndClickOnlyForTheNewlySelected) {
    Form form("F", "", 1000, 1000);
    std::vector<OptionButton*> rates;
    std::vector<std::string> clicks;
    for (int i = 0; i < 3; ++i) {
        auto& o = form.add<OptionButton>("Option1", i);
        o.onClick([&clicks, i] { clicks.push_back("Option1(" + std::to_string(i) + ")"); });
        rates.push_back(&o);
    }
    form.add<Frame>("Frame1");
    auto& slot = form.add<OptionButton>("Option2", 0);
    slot.setContainer("Frame1");
    slot.onClick([&] { clicks.push_back("Option2(0)"); });

    rates[1]->select();
    rates[1]->select();  // already selected: nothing runs
    slot.select();       // its own group: Option1(1) stays selected
    rates[2]->select();
    EXPECT_TRUE(slot.value());
    EXPECT_FALSE(rates[0]->value());
    EXPECT_FALSE(rates[1]->value());
    EXPECT_TRUE(rates[2]->value());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Option1(1)", "Option2(0)", "Option1(2)"}));
}

TEST(OptionButtonTest, DeselectingFromCodeRunsNothing) {
    Form form("F", "", 1000, 1000);
    auto& o = form.add<OptionButton>("Option2", 1);
    int clicks = 0;
    o.onClick([&] { ++clicks; });
    o.select();
    o.setValue(false);
    EXPECT_FALSE(o.value());
    EXPECT_EQ(clicks, 1);
}

TEST(TextAndComboTest, TextChangeRunsChangeAndTheComboKeepsItsListSorted) {
    Form form("F", "", 1000, 1000);
    auto& combo = form.add<ComboBox>("Combo1");
    int changes = 0;
    int clicks = 0;
    combo.onChange([&] { ++changes; });
    combo.onClick([&] { ++clicks; });
    for (const char* s : {"C:\\TEMP", "C:\\DATA", "c:\\b", "C:\\"}) {
        combo.addItem(s);
    }
    EXPECT_EQ(combo.items(),
              (std::vector<std::string>{"C:\\", "c:\\b", "C:\\DATA", "C:\\TEMP"}));
    combo.setText("C:\\DATA");
    combo.setText("C:\\DATA");
    EXPECT_EQ(changes, 1);
    combo.userPick(3);
    EXPECT_EQ(combo.text(), "C:\\TEMP");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 2);
}

class FileListTest : public ::testing::Test {
protected:
    FileListTest() { list.setPath("C:\\DATA"); }

    testing::MemoryFileSystem fs;
    FileList list{"File1", fs};
};

// A folder part before the name moves the list: relative to its folder, a whole path,
// or a drive's letter alone.
TEST_F(FileListTest, APatternWithAFolderPartMovesTheList) {
    const struct {
        const char* pattern;
        const char* path;
        const char* namePart;
        std::vector<std::string> files;
    } cases[] = {
        {"*.TZA", "C:\\DATA", "*.TZA", {"A.TZA", "B.TZA"}},
        {"2001\\*.TZA", "C:\\DATA\\2001", "*.TZA", {"C.TZA"}},
        {"C:\\DATA\\*.TXT", "C:\\DATA", "*.TXT", {"NOTES.TXT"}},
        {"D:*.W01", "D:\\", "*.W01", {"X.W01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        list.setPath("C:\\DATA");
        list.setPattern(c.pattern);
        EXPECT_EQ(list.path(), c.path);
        EXPECT_EQ(list.pattern(), c.namePart);
        EXPECT_EQ(list.files(), c.files);
    }
}

TEST_F(FileListTest, APatternInAMissingFolderFailsAndTheListKeepsWhatItShowed) {
    list.setPattern("*.TZA");
    int code = 0;
    try {
        list.setPattern("NOPE\\*.TXT");
    } catch (const Failure& f) {
        code = f.code();
    }
    EXPECT_EQ(code, failure_codes::PathNotFound);
    EXPECT_EQ(list.path(), "C:\\DATA");
    EXPECT_EQ(list.pattern(), "*.TZA");
    EXPECT_EQ(list.files(), (std::vector<std::string>{"A.TZA", "B.TZA"}));
}

TEST_F(FileListTest, ClicksSelectOnlyRowsTheListHas) {
    list.setPattern("*.TZA");
    std::vector<std::string> events;
    list.onClick([&] { events.push_back("click " + list.fileName()); });
    list.onDblClick([&] { events.push_back("dblclick " + list.fileName()); });
    list.userSelect(2);
    list.userActivate(-1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list.fileName(), "");
    list.userSelect(0);
    list.userActivate(1);
    EXPECT_EQ(events, (std::vector<std::string>{"click A.TZA", "dblclick B.TZA"}));
}

TEST(ProgressBarTest, AValueOutsideTheRangeIsAFailure) {
    ProgressBar bar("ProgressBar1");
    bar.setRange(1, 10);
    bar.setValue(1);
    for (double v : {11.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(bar.setValue(v), Failure) << v;
        EXPECT_EQ(bar.value(), 1);
    }
}

TEST(ObserverTest, AViewSeesEachChangeOnceWithItsProperty) {
    Label label("DateLabel");
    std::vector<Property> seen;
    const int id = label.observe([&](const Control&, Property p) { seen.push_back(p); });
    label.setCaption("12-15-2001");
    label.setCaption("12-15-2001");
    label.hide();
    label.setBackColor(colors::Cyan);
    label.unobserve(id);
    label.show();
    EXPECT_EQ(seen, (std::vector<Property>{Property::Caption, Property::Visible,
                                           Property::Colors}));
}

TEST(ObserverTest, ATextIsTheCaptionAndAViewSeesItOnce) {
    TextBox box("Text2");
    ComboBox combo("Combo1");
    const std::pair<Control*, std::function<void()>> cases[] = {
        {&box, [&] { box.setText("C:\\DATA"); }},
        {&combo, [&] { combo.setText("C:\\DATA"); }},
    };
    for (const auto& [control, setText] : cases) {
        std::vector<Property> seen;
        const int id = control->observe([&](const Control&, Property p) { seen.push_back(p); });
        setText();
        control->unobserve(id);
        EXPECT_EQ(control->caption(), "C:\\DATA");
        EXPECT_EQ(seen, std::vector<Property>{Property::Caption}) << control->name();
    }
}

// A control's widget made when the control first shows starts observing while the
// control tells of the showing, and hears of it too; the vector of observers grows
// meanwhile (twenty added, past any room kept ahead).
TEST(ObserverTest, ObserverAddedWhileTellingIsToldTheSameChange) {
    TextBox box("Text1", 4);
    box.hide();
    std::vector<std::string> seen;
    int added = 0;
    box.observe([&](const Control& c, Property p) {
        seen.push_back("first");
        if (p == Property::Visible && c.visible() && added == 0) {
            for (added = 1; added <= 20; ++added) {
                box.observe([&seen, added](const Control&, Property q) {
                    seen.push_back("late " + std::to_string(added) +
                                   (q == Property::Visible ? " visible" : " other"));
                });
            }
        }
    });
    box.show();
    ASSERT_EQ(seen.size(), 21u);
    EXPECT_EQ(seen[1], "late 1 visible");
    EXPECT_EQ(seen[20], "late 20 visible");
    seen.clear();
    box.setText("3.5 kHz");
    EXPECT_EQ(seen.size(), 21u) << "all of them hear later changes";
}

}  // namespace
}  // namespace zentrova::toolkit
