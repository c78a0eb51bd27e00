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
#include "qt/entry_guard.h"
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

    entries_.reserve(form_.controls().size());
    bool focusBefore = false;
    for (const auto& control : form_.controls()) {
        const std::size_t index = entries_.size();
        byControl_[control.get()] = index;
        Entry& entry = entries_.emplace_back();
        entry.control = control.get();
        if (waitsForFirstShow(*control, focusBefore)) {
            // Made when it shows, or when it is to take the focus (which a hidden
            // widget takes once it shows).
            entry.waitId =
                control->observe([this, index](const toolkit::Control&, toolkit::Property p) {
                    if (entries_[index].view == nullptr &&
                        ((p == toolkit::Property::Visible && shown(*entries_[index].control)) ||
                         p == toolkit::Property::Focus)) {
                        makeView(index);
                    }
                });
            continue;
        }
        entry.view = makeControlView(*control, *this);
        if (control->kind() == toolkit::ControlKind::Shape) {
            shapes_.push_back(static_cast<const ShapeView*>(entry.view.get()));
        }
        if (const QWidget* w = entry.view->widget();
            w != nullptr && w->focusPolicy() != Qt::NoFocus) {
            focusBefore = true;
        }
    }
    for (const Entry& entry : entries_) {
        if (entry.view != nullptr) {
            entry.view->applyAll();
        }
    }
    observerId_ = form_.observe([this](const toolkit::Form&, FormProperty p) { onFormChanged(p); });
    if (form_.visible()) {
        showForm();
    }
}

FormView::~FormView() {
    form_.unobserve(observerId_);
    form_.setCanvas(nullptr);
    for (Entry& entry : entries_) {
        if (entry.waitId != 0) {
            entry.control->unobserve(entry.waitId);
        }
    }
    entries_.clear(); // the views before the widgets go with this window
}

bool FormView::waitsForFirstShow(const toolkit::Control& control, bool focusBefore) const {
    using toolkit::ControlKind;
    switch (control.kind()) {
    case ControlKind::Shape: // painted by the window, in the form's order
    case ControlKind::Timer:
    case ControlKind::Frame: // a frame's box lies under every control made before it
        return false;
    default:
        return focusBefore && !shown(control);
    }
}

void FormView::makeView(std::size_t index) {
    Entry& entry = entries_[index];
    entry.view = makeControlView(*entry.control, *this);
    stackInFormOrder(index);
    entry.view->applyAll();
}

void FormView::stackInFormOrder(std::size_t index) {
    QWidget* w = entries_[index].view->widget();
    if (w == nullptr) {
        return;
    }
    // Under the next widget of the form's order, or else just over the one before it
    // (what the window holds besides, such as the plot tools' readout, stays on top).
    QWidget* before = nullptr;
    for (std::size_t i = index; i-- > 0;) {
        if (const ControlView* v = entries_[i].view.get();
            v != nullptr && v->widget() != nullptr &&
            entries_[i].control->kind() != toolkit::ControlKind::Frame) {
            before = v->widget();
            break;
        }
    }
    QWidget* after = nullptr;
    for (std::size_t i = index + 1; i < entries_.size() && after == nullptr; ++i) {
        if (const ControlView* v = entries_[i].view.get();
            v != nullptr && entries_[i].control->kind() != toolkit::ControlKind::Frame) {
            after = v->widget();
        }
    }
    if (after == nullptr && before != nullptr) {
        const QObjectList& siblings = children(); // bottom to top
        const auto at = std::find(siblings.begin(), siblings.end(), before);
        for (auto it = at == siblings.end() ? at : at + 1; it != siblings.end(); ++it) {
            if (*it != w && (*it)->isWidgetType()) {
                after = static_cast<QWidget*>(*it);
                break;
            }
        }
    }
    if (after != nullptr) {
        w->stackUnder(after);
    }
    // In the focus order, after the last widget before it that takes the focus.
    if (w->focusPolicy() == Qt::NoFocus) {
        return;
    }
    for (std::size_t i = index; i-- > 0;) {
        const ControlView* v = entries_[i].view.get();
        if (QWidget* p = v != nullptr ? v->widget() : nullptr;
            p != nullptr && p->focusPolicy() != Qt::NoFocus) {
            QWidget::setTabOrder(p, w);
            break;
        }
    }
}

ControlView* FormView::madeView(const toolkit::Control& control) const {
    const auto it = byControl_.find(&control);
    return it != byControl_.end() ? entries_[it->second].view.get() : nullptr;
}

QWidget* FormView::widgetFor(const toolkit::Control& control) {
    const auto it = byControl_.find(&control);
    if (it == byControl_.end()) {
        return nullptr;
    }
    if (entries_[it->second].view == nullptr) {
        makeView(it->second);
    }
    return entries_[it->second].view->widget();
}

void FormView::repaintControl(const toolkit::Control& control) {
    // A control still waiting for its first show is hidden: nothing to show of it.
    const ControlView* view = madeView(control);
    if (QWidget* w = view != nullptr ? view->widget() : nullptr; w != nullptr) {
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
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].view != nullptr) {
            entries_[i].view->place();
        } else if (shown(*entries_[i].control)) {
            makeView(i);
        }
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
    case FormProperty::Size:
        formSize_ = QSize(toPixels(form_.clientWidth()), toPixels(form_.clientHeight()));
        if (sizing_ == Sizing::Scales) {
            setMinimumSize(formSize_);
        } else {
            setFixedSize(formSize_);
        }
        placeControls();
        update();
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
    guarded([this] {
        fitToSize();
        if (resized_) {
            resized_(*this);
        }
    });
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
    for (const Entry& entry : entries_) {
        if (entry.view != nullptr) { // one made later takes the scale then
            entry.view->apply(toolkit::Property::Font);
            entry.view->place();
        }
    }
    update();
}

void FormView::paintEvent(QPaintEvent* event) {
    guarded([&] {
        QPainter painter(this);
        painter.fillRect(event->rect(), toQColor(form_.backColor()));
        for (const ShapeView* shape : shapes_) {
            shape->paint(painter, event->rect());
        }
        if (!canvas_.blank()) { // a blank canvas's pages are not even touched
            painter.drawImage(origin_, canvas_.image());
        }
    });
}

void FormView::closeEvent(QCloseEvent* event) {
    if (ending_ || gate_.ended()) {
        event->accept();
        return;
    }
    event->ignore();
    guarded([this] { takeClose(); });
}

void FormView::takeClose() {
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
    QTimer::singleShot(kCloseRetryMs, this, guardedSlot([this] {
                           if (gate_.busy()) {
                               closeWhenIdle();
                               return;
                           }
                           closePending_ = false;
                           if (isVisible()) {
                               close();
                           }
                       }));
}

void FormView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded([this] { syncPixelRatio(); });
}

bool FormView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        guarded([this] { syncPixelRatio(); });
    }
    return QWidget::event(event);
}

} // namespace zentrova::qt
