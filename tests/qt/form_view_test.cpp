// The window of a form: its size, caption and visibility, the paint layers (back
// colour, shapes, the canvas, then the controls), frames, the close button, and how
// often drawing reaches the screen.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/qt/paint_counter.h"
#include "tests/qt/view_fixture.h"

namespace zentrova::qt::testing {
namespace {

namespace colors = toolkit::colors;

const QColor kNavy(0, 0, 0x80);
const QColor kYellow(0xFF, 0xFF, 0);
const QColor kGrey(0xC0, 0xC0, 0xC0);

class FormViewTest : public ViewFixture {
protected:
    toolkit::Shape& addShape(toolkit::Rect rect, toolkit::ShapeKind kind, int border) {
        auto& s = addAt<toolkit::Shape>(rect, "Shape", static_cast<int>(form.controls().size()));
        s.setShape(kind);
        s.setBorderColor(colors::Navy);
        s.setBorderWidth(border);
        return s;
    }
};

TEST_F(FormViewTest, WindowHasTheFormsFixedSizeCaptionAndVisibility) {
    FormView& view = open();
    EXPECT_EQ(view.minimumSize(), QSize(300, 200));
    EXPECT_EQ(view.maximumSize(), QSize(300, 200));
    EXPECT_EQ(view.windowTitle(), "Test window");
    const QPoint offCentre = view.geometry().center() - view.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2);
    form.setCaption("Zentrova Analyser Drive, Folder and Directory File Selection");
    EXPECT_EQ(view.windowTitle(), "Zentrova Analyser Drive, Folder and Directory File Selection");
    form.hide();
    EXPECT_FALSE(view.isVisible());
    form.show();
    EXPECT_TRUE(view.isVisible());
}

TEST_F(FormViewTest, PaintsBackColourShapesCanvasAndControlsInThatOrder) {
    form.setBackColor(colors::LightGrey);
    auto& panel = addShape({300, 300, 3000, 1500}, toolkit::ShapeKind::Rectangle, 1);
    panel.setBackColor(colors::Navy);
    panel.setFilled(true);
    auto& box = addAt<toolkit::CheckBox>({300, 2100, 1500, 255}, "Amplified");
    box.setCaption("Amplify");
    box.tick();
    open();
    form.line(0, 900, 4485, 900, colors::Yellow);    // row 60, across the panel
    form.box(300, 2100, 1785, 2340, colors::Yellow); // under the check box

    const QImage image = host->grab(form);
    EXPECT_EQ(colourAt(image, 5, 5), kGrey);
    EXPECT_EQ(colourAt(image, 100, 40), kNavy);   // the panel
    EXPECT_EQ(colourAt(image, 100, 60), kYellow); // the canvas, above the panel
    EXPECT_EQ(colourAt(image, 250, 60), kYellow); // the canvas, beside it
    EXPECT_EQ(colourAt(image, 100, 61), kNavy);   // one pixel wide
    // The check box draws over the canvas: its box and caption are not all yellow.
    int drawn = 0;
    for (int x = 20; x < 119; ++x) {
        for (int y = 140; y < 157; ++y) {
            drawn += colourAt(image, x, y) != kYellow ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 40);
}

TEST_F(FormViewTest, ClearedCanvasLeavesTheWindowAsBeforeTheDrawing) {
    form.setBackColor(colors::LightGrey);
    FormView& view = open();
    form.box(300, 300, 1500, 1500, colors::Yellow);
    EXPECT_EQ(colourAt(host->grab(form), 50, 50), kYellow);
    view.canvas().clear();
    EXPECT_EQ(colourAt(host->grab(form), 50, 50), kGrey);
}

TEST_F(FormViewTest, CanvasIsAtTheWindowsPixelRatio) {
    FormView& view = open();
    EXPECT_EQ(view.canvas().devicePixelRatio(), view.devicePixelRatioF());
    EXPECT_EQ(view.canvas().image().size(), QSize(300, 200) * view.devicePixelRatioF());
    EXPECT_EQ(host->grab(form).devicePixelRatio(), view.devicePixelRatioF());
}

TEST_F(FormViewTest, RoundedZoneHasATwoPixelBorderAndRoundCorners) {
    form.setBackColor(colors::White);
    addShape({300, 300, 1815, 735}, toolkit::ShapeKind::RoundedRectangle, 2); // 20,20 121x49
    open();
    const QImage image = host->grab(form);
    EXPECT_EQ(colourAt(image, 80, 20), kNavy);
    EXPECT_EQ(colourAt(image, 80, 21), kNavy);
    EXPECT_EQ(colourAt(image, 80, 22), QColor(Qt::white));
    EXPECT_EQ(colourAt(image, 20, 40), kNavy);
    EXPECT_EQ(colourAt(image, 140, 40), kNavy); // right edge: 20 + 121 - 1
    EXPECT_EQ(colourAt(image, 141, 40), QColor(Qt::white));
    EXPECT_EQ(colourAt(image, 20, 20), QColor(Qt::white)); // the corner is cut
    EXPECT_EQ(colourAt(image, 80, 40), QColor(Qt::white)); // not filled
}

TEST_F(FormViewTest, ShapeChangesShowAtOnce) {
    form.setBackColor(colors::White);
    auto& shape = addShape({300, 300, 1500, 1500}, toolkit::ShapeKind::Rectangle, 1);
    open();
    EXPECT_EQ(colourAt(host->grab(form), 20, 50), kNavy);
    shape.setBorderColor(colors::Red);
    EXPECT_EQ(colourAt(host->grab(form), 20, 50), QColor(Qt::red));
    shape.hide();
    EXPECT_EQ(colourAt(host->grab(form), 20, 50), QColor(Qt::white));
}

TEST_F(FormViewTest, FrameHoldsItsControlsAndTakesThemAlong) {
    auto& frame = addAt<toolkit::Frame>({1500, 1500, 375, 1100}, "Frame1");
    frame.setBorder(false);
    auto& option = addAt<toolkit::OptionButton>({0, 300, 255, 255}, "Option2", 2);
    option.setContainer("Frame1");
    open();
    auto* w = widgetOf<QRadioButton>(option);
    EXPECT_EQ(w->geometry(), QRect(100, 120, 17, 17));
    frame.setRect({3000, 1500, 375, 1100});
    EXPECT_EQ(w->geometry().topLeft(), QPoint(200, 120));
    frame.hide();
    EXPECT_FALSE(w->isVisible());
    frame.show();
    EXPECT_TRUE(w->isVisible());
    frame.setEnabled(false);
    EXPECT_FALSE(w->isEnabled());
    option.setEnabled(false);
    frame.setEnabled(true);
    EXPECT_FALSE(w->isEnabled()) << "its own state still counts";
}

// A bordered frame's group box lies under every control, also one added before it.
TEST_F(FormViewTest, BorderedFrameLiesUnderItsControls) {
    auto& before = addAt<toolkit::OptionButton>({150, 300, 1200, 255}, "Option2", 0);
    before.setContainer("Frame1");
    addAt<toolkit::Frame>({300, 300, 3000, 1500}, "Frame1").setCaption("Slots");
    auto& after = addAt<toolkit::OptionButton>({150, 600, 1200, 255}, "Option2", 1);
    after.setContainer("Frame1");
    FormView& view = open();
    for (const toolkit::OptionButton* option : {&before, &after}) {
        QWidget* w = widgetOf<QRadioButton>(*option);
        EXPECT_EQ(view.childAt(w->geometry().center()), w) << option->qualifiedName();
    }
}

TEST_F(FormViewTest, CloseButtonGoesToTheFormsHandler) {
    int closes = 0;
    form.onClose([&] { ++closes; });
    FormView& view = open();
    view.close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(view.isVisible()); // the handler decides; this one keeps the window
    gate.run([&] { view.close(); });
    EXPECT_EQ(closes, 1) << "no close while a handler runs";
}

TEST_F(FormViewTest, WindowWithoutCloseHandlerHides) {
    FormView& view = open();
    view.close();
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(view.isVisible());
}

TEST_F(FormViewTest, DrawingReachesTheScreenAtMostOncePerFrame) {
    FormView& view = open();
    PaintCounter paints(&view);
    form.line(0, 0, 4485, 2985, colors::Yellow);
    EXPECT_EQ(paints.count, 0) << "drawing lands in the image, not on the screen at once";
    spin(100);
    EXPECT_GE(paints.count, 1);

    // A continuous run: batches as fast as they come, events handled between them.
    paints.count = 0;
    int batches = 0;
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < 300) {
        for (int x = 0; x < 4500; x += 15) {
            form.box(x, 0, x + 14, 2985, (batches % 2) != 0 ? colors::Navy : colors::Yellow);
        }
        ++batches;
        QCoreApplication::processEvents();
    }
    const int frames = static_cast<int>(run.elapsed() / 16) + 2;
    EXPECT_LE(paints.count, frames);
    EXPECT_GT(batches, paints.count);
}

// A control hidden when its window is made gets its widget at its first show. The
// same controls on a second form, all shown from the start, are the yardstick: once
// shown, the late widget shows what its model came to hold, and lies in the window's
// stacking and in the focus order exactly where the widget made at the start lies.
class LateWidgetTest : public ViewFixture {
protected:
    struct Controls {
        toolkit::TextBox* text;   // hidden at the start
        toolkit::Frame* frame;    // hidden at the start
        toolkit::TextBox* framed; // in the frame
    };

    // A label, a check box, the text box with a button over its right half, a second
    // button, and a bordered frame holding a text box over both buttons.
    static Controls addControls(toolkit::Form& f) {
        auto add = [&f]<class T>(T& c, toolkit::Rect r) -> T& {
            c.setRect(r);
            return c;
        };
        add(f.add<toolkit::Label>("Label1"), {150, 150, 1200, 255}).setCaption("Level");
        add(f.add<toolkit::CheckBox>("Check1"), {150, 450, 1200, 255}).setCaption("Hold");
        auto& text = add(f.add<toolkit::TextBox>("Text1"), {150, 750, 2400, 285});
        add(f.add<toolkit::CommandButton>("Command1"), {1500, 750, 1500, 375}).setCaption("Go");
        add(f.add<toolkit::CommandButton>("Command2"), {150, 1500, 1500, 375}).setCaption("Stop");
        auto& frame = add(f.add<toolkit::Frame>("Frame1"), {75, 1200, 3600, 1200});
        frame.setCaption("Marks");
        auto& framed = add(f.add<toolkit::TextBox>("Text2"), {150, 300, 2400, 285});
        framed.setContainer("Frame1");
        return {&text, &frame, &framed};
    }

    // The controls' widgets from the bottom of the window's stacking to the top, and in
    // the focus order from the window round, each by its control's name.
    static std::vector<std::string> stacking(FormView& view) {
        std::vector<std::string> names;
        const auto byWidget = namesByWidget(view);
        for (QObject* child : view.children()) {
            if (const auto it = byWidget.find(child); it != byWidget.end()) {
                names.push_back(it->second);
            }
        }
        return names;
    }
    static std::vector<std::string> focusOrder(FormView& view) {
        std::vector<std::string> names;
        const auto byWidget = namesByWidget(view);
        for (QWidget* w = view.nextInFocusChain(); w != &view; w = w->nextInFocusChain()) {
            if (const auto it = byWidget.find(w);
                it != byWidget.end() && w->focusPolicy() != Qt::NoFocus) {
                names.push_back(it->second);
            }
        }
        return names;
    }

private:
    static std::map<const QObject*, std::string> namesByWidget(FormView& view) {
        std::map<const QObject*, std::string> byWidget;
        for (const auto& control : view.form().controls()) {
            if (QWidget* w = view.widgetFor(*control)) {
                byWidget[w] = control->qualifiedName();
            }
        }
        return byWidget;
    }
};

TEST_F(LateWidgetTest, IsMadeAtTheFirstShowWhereTheWidgetMadeAtTheStartLies) {
    struct Case {
        const char* how;
        std::function<void(const Controls&, FormView&)> firstShow;
    };
    const Case cases[] = {
        {"shown by the program",
         [](const Controls& c, FormView&) {
             c.text->show();
             c.frame->show(); // shows the text box it holds
         }},
        {"given the focus while hidden",
         [](const Controls& c, FormView&) {
             c.text->setFocus();
             c.text->show();
             c.frame->show();
         }},
        {"asked for while hidden",
         [](const Controls& c, FormView& view) {
             QWidget* w = view.widgetFor(*c.framed);
             ASSERT_NE(w, nullptr);
             EXPECT_FALSE(w->isVisible());
             c.frame->show();
             c.text->show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        toolkit::Form late{"Late", "Late widgets", 4500, 3000};
        toolkit::Form early{"Early", "Widgets made at the start", 4500, 3000};
        const Controls controls = addControls(late);
        addControls(early);
        controls.text->hide();
        controls.frame->hide();
        FormView& lateView = host->attach(late);
        FormView& earlyView = host->attach(early);
        late.show();
        early.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lateView));
        EXPECT_TRUE(lateView.findChildren<QLineEdit*>().empty()) << "no widget while hidden";

        // What the hidden controls came to hold meanwhile.
        controls.text->setText("Set while hidden");
        controls.text->setLocked(true);
        controls.framed->setText("Framed");
        early.get<toolkit::TextBox>("Text1").setText("Set while hidden");
        early.get<toolkit::TextBox>("Text1").setLocked(true);
        early.get<toolkit::TextBox>("Text2").setText("Framed");

        c.firstShow(controls, lateView);
        auto* text = qobject_cast<QLineEdit*>(lateView.widgetFor(*controls.text));
        auto* framed = qobject_cast<QLineEdit*>(lateView.widgetFor(*controls.framed));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(framed, nullptr);
        EXPECT_TRUE(text->isVisible());
        EXPECT_TRUE(framed->isVisible());
        EXPECT_EQ(text->text(), "Set while hidden");
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(framed->text(), "Framed");
        EXPECT_EQ(text->geometry(),
                  earlyView.widgetFor(early.get<toolkit::TextBox>("Text1"))->geometry());
        EXPECT_EQ(stacking(lateView), stacking(earlyView));
        EXPECT_EQ(focusOrder(lateView), focusOrder(earlyView));
        // Under the button that covers its right half, as the widget made at the start.
        EXPECT_EQ(lateView.childAt(text->geometry().topRight() + QPoint(-2, 2)),
                  lateView.widgetFor(late.get<toolkit::CommandButton>("Command1")));

        // Made once: hidden and shown again, it is the same widget.
        controls.text->hide();
        EXPECT_FALSE(text->isVisible());
        controls.text->show();
        EXPECT_EQ(lateView.widgetFor(*controls.text), text);
        EXPECT_EQ(lateView.findChildren<QLineEdit*>().size(), 2);
        host->release();
    }
}

} // namespace
} // namespace zentrova::qt::testing
