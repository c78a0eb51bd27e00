#include "qt/form_view.h"

#include <QGuiApplication>
#include <QTimer>

#include <QCloseEvent>
#include <QMargins>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "qt/colors.h"
#include "qt/fonts.h"
#include "qt/geometry.h"
#include "qt/make_control_view.h"
#include "qt/shape_view.h"

namespace zentrova::qt {

using toolkit::FormProperty;

namespace {

Qt::WindowFlags windowFlagsFor(const toolkit::Form& form, Sizing sizing) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.minMaxButtons()) {
        flags |= Qt::WindowMinimizeButtonHint;
        if (sizing == Sizing::Scales) {
            flags |= Qt::WindowMaximizeButtonHint; // a fixed size leaves nothing to maximise
        }
    }
    return flags;
}

// Twips to logical pixels of a window at a scale, rounding down as at scale 1; both
// edges of a box are converted, so that boxes that meet in twips meet on screen.
int scaledPixels(int twips, double scale) {
    if (scale == 1.0) {
        return toPixels(twips);
    }
    return static_cast<int>(std::floor(twips * scale / toolkit::kTwipsPerPixel + 1e-9));
}

} // namespace

FormView::FormView(toolkit::Form& form, toolkit::EventGate& gate, WindowOf windowOf, Sizing sizing)
    : QWidget(nullptr, windowFlagsFor(form, sizing)), form_(form), gate_(gate),
      windowOf_(std::move(windowOf)),
      canvas_(form.clientWidth(), form.clientHeight(), devicePixelRatioF()),
      throttle_(screenFramePeriodMs(), [this] { showDrawing(); }), sizing_(sizing),
      formSize_(toPixels(form_.clientWidth()), toPixels(form_.clientHeight())) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (sizing_ == Sizing::Scales) {
        setMinimumSize(formSize_);
        resize(formSize_);
    } else {
        setFixedSize(formSize_);
    }
    setWindowTitle(QString::fromStdString(form_.caption()));
    setFont(toQFont(toolkit::Font{}));
    canvas_.onDamage([this] { throttle_.request(); });
    form_.setCanvas(&canvas_);

    for (const auto& control : form_.controls()) {
        auto view = makeControlView(*control, *this);
        byControl_[control.get()] = view.get();
        if (control->kind() == toolkit::ControlKind::Shape) {
            shapes_.push_back(static_cast<const ShapeView*>(view.get()));
        }
        views_.push_back(std::move(view));
    }
    for (const auto& view : views_) {
        view->applyAll();
    }
    observerId_ = form_.observe([this](const toolkit::Form&, FormProperty p) { onFormChanged(p); });
    if (form_.visible()) {
        showForm();
    }
}

FormView::~FormView() {
    form_.unobserve(observerId_);
    form_.setCanvas(nullptr);
    views_.clear(); // before the widgets go with this window
}

QWidget* FormView::widgetFor(const toolkit::Control& control) const {
    const auto it = byControl_.find(&control);
    return it != byControl_.end() ? it->second->widget() : nullptr;
}

void FormView::repaintControl(const toolkit::Control& control) {
    if (QWidget* w = widgetFor(control); w != nullptr) {
        w->repaint();
    } else if (control.kind() == toolkit::ControlKind::Shape) {
        repaint(placeOf(control));
    }
}

QRect FormView::placeOf(const toolkit::Control& control) const {
    const toolkit::Rect r = form_.absoluteRect(control);
    const int left = scaledPixels(r.left, scale_);
    const int top = scaledPixels(r.top, scale_);
    return QRect(left, top, scaledPixels(r.left + r.width, scale_) - left,
                 scaledPixels(r.top + r.height, scale_) - top)
        .translated(origin_);
}

bool FormView::throughFrames(const toolkit::Control& control,
                             bool (toolkit::Control::*holds)() const) const {
    for (const toolkit::Control* c = &control; c != nullptr; c = form_.frameOf(*c)) {
        if (!(c->*holds)()) {
            return false;
        }
    }
    return true;
}

bool FormView::shown(const toolkit::Control& control) const {
    return throughFrames(control, &toolkit::Control::visible);
}

bool FormView::usable(const toolkit::Control& control) const {
    return throughFrames(control, &toolkit::Control::enabled);
}

void FormView::placeControls() {
    for (const auto& view : views_) {
        view->place();
    }
}

void FormView::closeForEnd() {
    ending_ = true;
    close();
}

void FormView::onFormChanged(FormProperty property) {
    switch (property) {
    case FormProperty::Caption:
        setWindowTitle(QString::fromStdString(form_.caption()));
        break;
    case FormProperty::Visible:
        if (form_.visible()) {
            showForm();
            if (form_.keptInFront()) {
                bringToFront();
            }
            if (broughtToFront_) {
                broughtToFront_(*this);
            }
        } else {
            hide();
        }
        break;
    case FormProperty::Activate:
        if (form_.visible()) {
            bringToFront();
            if (broughtToFront_) {
                broughtToFront_(*this);
            }
        }
        break;
    case FormProperty::BackColor:
        update();
        break;
    case FormProperty::Repaint:
        repaint();
        break;
    }
}

void FormView::bringToFront() {
    // The offscreen platform has no stacking of windows, and says so at every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
    }
    activateWindow();
}

void FormView::showForm() {
    if (!centred_) {
        placeOnFirstShow();
        centred_ = true;
    }
    show();
}

void FormView::placeOnFirstShow() {
    const QWidget* owner =
        form_.owner() != nullptr && windowOf_ ? windowOf_(*form_.owner()) : nullptr;
    if (owner != nullptr && !owner->isVisible()) {
        owner = nullptr;
    }
    const QScreen* s = owner != nullptr ? owner->screen() : screen();
    if (s == nullptr) {
        return;
    }
    const QRect available = s->availableGeometry();
    // The client area goes to the middle of the owner's client area, or of the screen;
    // the frame, whose size the window manager decides, lies around it.
    QRect client(QPoint(0, 0), size());
    client.moveCenter(owner != nullptr ? owner->geometry().center() : available.center());
    if (owner != nullptr) {
        // Near the screen's edge the window moves in as far as it must to stay on the
        // screen with its frame (taken to be as wide as the owner's); a window larger
        // than the screen keeps its title bar on it.
        const QMargins frame(owner->geometry().left() - owner->frameGeometry().left(),
                             owner->geometry().top() - owner->frameGeometry().top(),
                             owner->frameGeometry().right() - owner->geometry().right(),
                             owner->frameGeometry().bottom() - owner->geometry().bottom());
        const QRect room = available.marginsRemoved(frame);
        client.moveRight(std::min(client.right(), room.right()));
        client.moveBottom(std::min(client.bottom(), room.bottom()));
        client.moveLeft(std::max(client.left(), room.left()));
        client.moveTop(std::max(client.top(), room.top()));
    }
    setGeometry(client);
}

void FormView::syncPixelRatio() {
    if (canvas_.devicePixelRatio() != devicePixelRatioF()) {
        canvas_.setDevicePixelRatio(devicePixelRatioF());
        update();
    }
}

void FormView::showDrawing() {
    update(canvas_.takeDamage().translated(origin_));
}

void FormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (sizing_ != Sizing::Scales) {
        return;
    }
    fitToSize();
    if (resized_) {
        resized_(*this);
    }
}

void FormView::fitToSize() {
    const double scale = std::max(
        1.0, std::min(double(width()) / formSize_.width(), double(height()) / formSize_.height()));
    // The form's edges at that scale, and the margins the window leaves beside them.
    const QSize drawn(scaledPixels(form_.clientWidth(), scale),
                      scaledPixels(form_.clientHeight(), scale));
    const QPoint origin(std::max(0, (width() - drawn.width()) / 2),
                        std::max(0, (height() - drawn.height()) / 2));
    if (scale == scale_ && origin == origin_) {
        return;
    }
    scale_ = scale;
    origin_ = origin;
    canvas_.setScale(scale_);
    canvas_.takeDamage(); // all of the window is drawn again below
    setFont(toQFont(toolkit::Font{}, scale_));
    for (const auto& view : views_) {
        view->apply(toolkit::Property::Font);
        view->place();
    }
    update();
}

void FormView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), toQColor(form_.backColor()));
    for (const ShapeView* shape : shapes_) {
        shape->paint(painter, event->rect());
    }
    if (!canvas_.blank()) { // a blank canvas's pages are not even touched
        painter.drawImage(origin_, canvas_.image());
    }
}

void FormView::closeEvent(QCloseEvent* event) {
    if (ending_ || gate_.ended()) {
        event->accept();
        return;
    }
    event->ignore();
    if (gate_.busy()) {
        // The close button is user input: it waits for the running handler (the
        // "Saved" flash, a wait of the demonstration) to end, and is then taken.
        if (!closePending_) {
            closePending_ = true;
            closeWhenIdle();
        }
        return;
    }
    // The form decides: its close handler runs, or, without one, it hides.
    if (form_.handlesClose()) {
        gate_.run([this] { form_.userClose(); });
    } else {
        gate_.run([this] { form_.hide(); });
    }
}

void FormView::closeWhenIdle() {
    QTimer::singleShot(kCloseRetryMs, this, [this] {
        if (gate_.busy()) {
            closeWhenIdle();
            return;
        }
        closePending_ = false;
        if (isVisible()) {
            close();
        }
    });
}

void FormView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncPixelRatio();
}

bool FormView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        syncPixelRatio();
    }
    return QWidget::event(event);
}

} // namespace zentrova::qt
