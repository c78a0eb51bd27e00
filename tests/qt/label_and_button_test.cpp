// Labels and command buttons: model changes show at once, clicks reach the model.

#include <QLabel>
#include <QPushButton>

#include "qt/colors.h"
#include "tests/qt/view_fixture.h"

namespace zentrova::qt::testing {
namespace {

using toolkit::Label;
namespace colors = toolkit::colors;

class LabelView : public ViewFixture {
protected:
    LabelView() { label.setCaption("Time"); }

    // The colour the window shows inside the label's box, clear of its caption.
    QColor shownInside() {
        const QRect box = widgetOf<QLabel>(label)->geometry();
        return colourAt(host->grab(form), box.right() - 2, box.bottom() - 2);
    }

    Label& label = addAt<Label>({1500, 1500, 1500, 450}, "TimeLabel");
    std::vector<std::string> events;
};

TEST_F(LabelView, CaptionChangeShowsAtOnce) {
    open();
    label.setCaption("14:30:05");
    EXPECT_EQ(widgetOf<QLabel>(label)->text(), "14:30:05");
}

TEST_F(LabelView, ClickAndDoubleClickReachTheModel) {
    label.onClick([&] { events.push_back("click"); });
    label.onDblClick([&] { events.push_back("dblclick"); });
    open();
    auto* w = widgetOf<QLabel>(label);
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    events.clear();
    QTest::mouseClick(w, Qt::LeftButton); // a double-click's first click
    QTest::mouseDClick(w, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "dblclick"}));
}

TEST_F(LabelView, VisibilityFollowsTheModel) {
    open();
    auto* w = widgetOf<QLabel>(label);
    label.hide();
    EXPECT_FALSE(w->isVisible());
    label.show();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LabelView, ColoursShowAtOnce) {
    form.setBackColor(colors::LightGrey);
    open();
    EXPECT_EQ(shownInside(), QColor(0xC0, 0xC0, 0xC0)) << "a button-face label shows the window";
    label.setBackColor(colors::Cyan);
    EXPECT_EQ(shownInside(), QColor(0, 0xFF, 0xFF));
    label.setForeColor(colors::Red);
    EXPECT_EQ(widgetOf<QLabel>(label)->palette().color(QPalette::WindowText), QColor(Qt::red));
    form.setBackColor(colors::White);
    label.setBackColor(colors::ButtonFace);
    EXPECT_EQ(shownInside(), QColor(Qt::white));
}

TEST_F(LabelView, TransparentLabelShowsTheWindowBehindIt) {
    label.setTransparent(true);
    label.setBackColor(colors::Cyan);
    form.setBackColor(colors::White);
    open();
    EXPECT_EQ(shownInside(), QColor(Qt::white));
}

class CommandButtonView : public ViewFixture {};

TEST_F(CommandButtonView, ClickRunsTheHandler) {
    auto& button = addAt<toolkit::CommandButton>({300, 300, 615, 495}, "SinglePlot");
    button.setCaption(" Single  Plot  ");
    int clicks = 0;
    button.onClick([&] { ++clicks; });
    open();
    QTest::mouseClick(widgetOf<QPushButton>(button), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CommandButtonView, GraphicalButtonShowsItsBackColour) {
    auto& button = addAt<toolkit::CommandButton>({300, 300, 1500, 600}, "Quit");
    button.setGraphical(true);
    button.setBackColor(colors::Green);
    button.setCaption("");
    open();
    EXPECT_EQ(colourAt(host->grab(form), 60, 30), QColor(Qt::green));
    button.setBackColor(colors::Cyan);
    EXPECT_EQ(colourAt(host->grab(form), 60, 30), QColor(Qt::cyan));
}

} // namespace
} // namespace zentrova::qt::testing
