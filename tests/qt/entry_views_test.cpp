// Text boxes, combo boxes, sliders and progress bars: what the user enters reaches
// the model, whose handlers may change it again, and the widget shows the model.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <algorithm>
#include <cctype>

#include "tests/qt/view_fixture.h"

namespace zentrova::qt::testing {
namespace {

class TextBoxView : public ViewFixture {
protected:
    toolkit::TextBox& box = addAt<toolkit::TextBox>({300, 300, 3135, 285}, "Text2");
};

TEST_F(TextBoxView, TypingChangesTheModelAndShowsWhatItsHandlerMakesOfIt) {
    int changes = 0;
    box.onChange([&] {
        ++changes;
        std::string upper = box.text();
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        box.setText(upper);
    });
    open();
    auto* w = widgetOf<QLineEdit>(box);
    QTest::keyClicks(w, "ab");
    EXPECT_EQ(box.text(), "AB");
    EXPECT_EQ(w->text(), "AB");
    EXPECT_EQ(changes, 4); // each key, then each upper-casing
    box.setText("1215");
    EXPECT_EQ(w->text(), "1215");
}

// An entry field is white; a box given the button face, as a saved scale caption is,
// shows the window's face; a colour of its own shows as it is.
TEST_F(TextBoxView, BackColourShowsAsTheFieldTheWindowFaceOrItsOwn) {
    open();
    auto* w = widgetOf<QLineEdit>(box);
    const QPalette standard = QApplication::palette(w);
    const struct {
        toolkit::Color back;
        QColor shown;
    } cases[] = {
        {toolkit::colors::White, QColor(Qt::white)},
        {toolkit::colors::ButtonFace, standard.color(QPalette::Window)},
        {toolkit::colors::LightGrey, QColor(0xC0, 0xC0, 0xC0)},
        {toolkit::colors::ButtonFace, standard.color(QPalette::Window)},
    };
    for (const auto& c : cases) {
        box.setBackColor(c.back);
        EXPECT_EQ(w->palette().color(QPalette::Base), c.shown) << std::hex << c.back;
    }
    EXPECT_NE(standard.color(QPalette::Window), standard.color(QPalette::Base))
        << "the style must tell the window's face from an entry field for this to show";
}

TEST_F(TextBoxView, LockedBoxTakesNoTypingButTakesDoubleClicks) {
    box.setLocked(true);
    box.setBorder(false);
    box.setText("Selected File - Nil");
    int dblClicks = 0;
    box.onDblClick([&] { ++dblClicks; });
    open();
    auto* w = widgetOf<QLineEdit>(box);
    EXPECT_TRUE(w->isReadOnly());
    EXPECT_FALSE(w->hasFrame());
    QTest::keyClicks(w, "x");
    EXPECT_EQ(box.text(), "Selected File - Nil");
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    EXPECT_EQ(dblClicks, 1);
}

class ComboBoxView : public ViewFixture {
protected:
    ComboBoxView() {
        combo.addItem("C:\\DATA");
        combo.addItem("C:\\A");
    }

    toolkit::ComboBox& combo = addAt<toolkit::ComboBox>({300, 300, 3000, 315}, "Combo1");
};

TEST_F(ComboBoxView, ShowsTheModelsSortedListAndText) {
    combo.setText("C:\\DATA\\2001");
    open();
    auto* w = widgetOf<QComboBox>(combo);
    ASSERT_EQ(w->count(), 2);
    EXPECT_EQ(w->itemText(0), "C:\\A");
    EXPECT_EQ(w->currentText(), "C:\\DATA\\2001");
    combo.addItem("C:\\B");
    EXPECT_EQ(w->itemText(1), "C:\\B");
    EXPECT_EQ(w->currentText(), "C:\\DATA\\2001");
    combo.clear();
    EXPECT_EQ(w->count(), 0);
}

TEST_F(ComboBoxView, PickingAnEntrySetsTheTextThenRunsClick) {
    std::string textAtClick;
    combo.onClick([&] { textAtClick = combo.text(); });
    open();
    QTest::keyClick(widgetOf<QComboBox>(combo), Qt::Key_Down);
    EXPECT_EQ(textAtClick, "C:\\A");
    EXPECT_EQ(combo.text(), "C:\\A");
}

TEST_F(ComboBoxView, TypingChangesTheTextWithoutPicking) {
    int clicks = 0;
    combo.onClick([&] { ++clicks; });
    open();
    QTest::keyClicks(widgetOf<QComboBox>(combo)->lineEdit(), "C:\\X");
    EXPECT_EQ(combo.text(), "C:\\X");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(combo.listCount(), 2); // typed text never enters the list
}

class SliderView : public ViewFixture {};

TEST_F(SliderView, MovingItSetsTheModelsValueInItsSteps) {
    auto& slider = addAt<toolkit::Slider>({300, 300, 3255, 225}, "HScroll1");
    slider.setRange(1, 1000);
    slider.setSteps(10, 100);
    slider.setValue(1000);
    std::vector<int> changes;
    slider.onChange([&] { changes.push_back(slider.value()); });
    open();
    auto* w = widgetOf<QSlider>(slider);
    EXPECT_EQ(w->value(), 1000);
    QTest::keyClick(w, Qt::Key_Left);
    QTest::keyClick(w, Qt::Key_PageDown);
    EXPECT_EQ(changes, (std::vector<int>{990, 890}));
    slider.setValue(1);
    EXPECT_EQ(w->value(), 1);
}

class ProgressBarView : public ViewFixture {};

TEST_F(ProgressBarView, ShowsTheValuesShareOfItsRange) {
    auto& bar = addAt<toolkit::ProgressBar>({300, 300, 3495, 255}, "ProgressBar1");
    bar.setRange(100, 300);
    bar.setValue(150);
    open();
    auto* w = widgetOf<QProgressBar>(bar);
    EXPECT_DOUBLE_EQ(static_cast<double>(w->value() - w->minimum()) / (w->maximum() - w->minimum()),
                     0.25);
    bar.setValue(300);
    EXPECT_EQ(w->value(), w->maximum());
}

} // namespace
} // namespace zentrova::qt::testing
