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
    Label& label = makeLabel();
    std::vector<std::string> events;

    // The colour the window shows in the middle of the label's box.
    QColor shownInside() {
        const QImage image = host->grab(form);
        const QRect box = widgetOf<QLabel>(label)->geometry();
        const qreal r = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>((box.right() - 2) * r),
                                static_cast<int>((box.bottom() - 2) * r));
    }

private:
    Label& makeLabel() {
        auto& l = form.add<Label>("TimeLabel");
        l.setRect({1500, 1500, 1500, 450});
        l.setCaption("Time");
        return l;
    }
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
    auto& button = form.add<toolkit::CommandButton>("SinglePlot");
    button.setRect({300, 300, 615, 495});
    button.setCaption(" Single  Plot  ");
    int clicks = 0;
    button.onClick([&] { ++clicks; });
    open();
    QTest::mouseClick(widgetOf<QPushButton>(button), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CommandButtonView, GraphicalButtonShowsItsBackColour) {
    auto& button = form.add<toolkit::CommandButton>("Quit");
    button.setRect({300, 300, 1500, 600});
    button.setGraphical(true);
    button.setBackColor(colors::Green);
    button.setCaption("");
    open();
    const QImage image = host->grab(form);
    const qreal r = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(static_cast<int>(60 * r), static_cast<int>(30 * r)),
              QColor(Qt::green));
    button.setBackColor(colors::Cyan);
    EXPECT_EQ(host->grab(form).pixelColor(static_cast<int>(60 * r), static_cast<int>(30 * r)),
              QColor(Qt::cyan));
}

} // namespace
} // namespace zentrova::qt::testing
