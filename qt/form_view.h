#pragma once
// The window of one form: a top-level widget of the form's client size (15 twips to
// a logical pixel), its caption and back colour, centred when first shown on its
// owner's window, or on the screen for a form without an owner. It paints in layers:
// back colour, shapes, the canvas image with the program's drawing, then the
// controls' widgets on top. It follows the form's notifications (caption, shown or
// hidden, brought to the front, back colour, repaint) and sends the frame's close
// button to the form through the event gate.
//
// A window that scales may be made larger than the form: the whole form is then
// drawn larger by one scale, the largest at which it fits, in the middle of the
// window, its controls, text, shapes and drawing laid out and drawn again at that
// size. At its own size the window is drawn as a fixed one is.
//
// A control hidden when the window is made gets its view and widget when it first
// shows (or when its widget is asked for), not before: many are never shown at all,
// and a widget made at the start costs time and memory before the window is up. Until
// then the model keeps its state, which the widget shows once made; the widget lies
// in the window's stacking and in the keyboard's focus order where it would have lain
// had it been made at the start.

#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qt/control_view.h"
#include "qt/frame_throttle.h"
#include "qt/image_canvas.h"
#include "toolkit/event_gate.h"
#include "toolkit/form.h"

namespace zentrova::qt {

class ShapeView;

// Whether a window keeps the form's size or may be enlarged, the form scaling with it.
enum class Sizing { Fixed, Scales };

class FormView : public QWidget {
public:
    // How a window finds another form's window (its owner's); nullptr when that form
    // has none.
    using WindowOf = std::function<QWidget*(const toolkit::Form&)>;

    FormView(toolkit::Form& form, toolkit::EventGate& gate, WindowOf windowOf = {},
             Sizing sizing = Sizing::Fixed);
    ~FormView() override;

    toolkit::Form& form() const { return form_; }
    toolkit::EventGate& gate() const { return gate_; }
    ImageCanvas& canvas() { return canvas_; }

    // The widget showing a control, made now if the control has not shown yet;
    // nullptr for shapes, timers and borderless frames.
    QWidget* widgetFor(const toolkit::Control& control);
    // Shows a control's present state now, while a handler is still running.
    void repaintControl(const toolkit::Control& control);

    // The form's client area in logical pixels at scale 1.
    QSize formSize() const { return formSize_; }
    // Logical pixels of the window per pixel of the form, and where the form's top
    // left corner lies in the window (both 1 and (0, 0) at the form's own size).
    double scale() const { return scale_; }
    QPoint origin() const { return origin_; }
    // Called when the window's size has changed (a window that scales).
    void onResized(std::function<void(FormView&)> f) { resized_ = std::move(f); }

    // The control's box in logical pixels of the client area.
    QRect placeOf(const toolkit::Control& control) const;
    // A control shows while it and every frame holding it are visible; the same for
    // being enabled.
    bool shown(const toolkit::Control& control) const;
    bool usable(const toolkit::Control& control) const;
    // Places every control again (a frame moved, hid or was disabled); a control
    // that shows for the first time gets its widget.
    void placeControls();

    // The program is ending: the window closes without asking the form.
    void closeForEnd();

    // Called after the window was shown or brought to the front (the view host keeps
    // reports in front of it).
    void onBroughtToFront(std::function<void(FormView&)> f) { broughtToFront_ = std::move(f); }
    // Shows the window in front of the others and gives it the focus.
    void bringToFront();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr int kCloseRetryMs = 20;
    // Takes a close held back while a handler ran, once the handler has ended.
    void closeWhenIdle();
    // The frame's close button, taken while no handler runs or held back until then.
    void takeClose();

    std::function<void(FormView&)> broughtToFront_;
    bool closePending_ = false;
    // Whether a state holds for the control and for every frame holding it.
    bool throughFrames(const toolkit::Control& control,
                       bool (toolkit::Control::*holds)() const) const;
    void onFormChanged(toolkit::FormProperty property);
    void showForm();

    // One control of the form, in the form's order, with its view; a control that
    // waits for its first show has none yet and is watched until it shows.
    struct Entry {
        toolkit::Control* control = nullptr;
        std::unique_ptr<ControlView> view;
        int waitId = 0; // the watch while it waits; 0 when never waiting
    };
    // Whether a control's widget may wait for the control's first show: a hidden
    // control with a widget of its own, after a widget that takes the focus (which
    // the waiting widget is placed after in the focus order when it is made).
    bool waitsForFirstShow(const toolkit::Control& control, bool focusBefore) const;
    void makeView(std::size_t entry);
    // Puts a widget made late where it would lie had it been made at the start.
    void stackInFormOrder(std::size_t entry);
    ControlView* madeView(const toolkit::Control& control) const;
    void placeOnFirstShow();
    void syncPixelRatio();
    void showDrawing();
    // Lays out and draws the form again at the scale the window's size gives.
    void fitToSize();

    toolkit::Form& form_;
    toolkit::EventGate& gate_;
    WindowOf windowOf_;
    ImageCanvas canvas_;
    FrameThrottle throttle_;
    std::vector<Entry> entries_;
    std::unordered_map<const toolkit::Control*, std::size_t> byControl_;
    std::vector<const ShapeView*> shapes_;
    Sizing sizing_;
    QSize formSize_;
    double scale_ = 1.0;
    QPoint origin_;
    std::function<void(FormView&)> resized_;
    int observerId_ = 0;
    bool centred_ = false;
    bool ending_ = false;
};

} // namespace zentrova::qt
