// The window of a form: its size, caption and visibility, the paint layers (back
// colour, shapes, the canvas, then the controls), frames, the close button, and how
// often drawing reaches the screen.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QScreen>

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

} // namespace
} // namespace zentrova::qt::testing
