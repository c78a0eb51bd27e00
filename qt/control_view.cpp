#include "qt/control_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include "qt/click_forwarder.h"
#include "qt/colors.h"
#include "qt/entry_guard.h"
#include "qt/fonts.h"
#include "qt/form_view.h"

namespace zentrova::qt {

using toolkit::Property;

ControlView::ControlView(toolkit::Control& control, FormView& view)
    : control_(control), view_(view) {
    observerId_ = control_.observe([this](const toolkit::Control&, Property p) { apply(p); });
}

ControlView::~ControlView() {
    control_.unobserve(observerId_);
}

void ControlView::applyAll() {
    for (Property p : {Property::Font, Property::Colors, Property::ToolTip, Property::Caption,
                       Property::List, Property::Value, Property::Style}) {
        apply(p);
    }
    place();
}

void ControlView::apply(Property property) {
    QWidget* w = widget();
    if (w == nullptr) {
        place(); // nothing to show property by property
        return;
    }
    switch (property) {
    case Property::Geometry:
    case Property::Visible:
    case Property::Enabled:
        place();
        break;
    case Property::Caption:
        applyCaption();
        break;
    case Property::ToolTip:
        w->setToolTip(QString::fromStdString(control_.toolTip()));
        break;
    case Property::Colors:
        applyColors();
        break;
    case Property::Font:
        w->setFont(toQFont(control_.font(), view_.scale()));
        break;
    case Property::Value:
        applyValue();
        break;
    case Property::List:
        applyList();
        break;
    case Property::Style:
        applyStyle();
        break;
    case Property::Focus:
        w->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void ControlView::place() {
    QWidget* w = widget();
    if (w == nullptr) {
        return;
    }
    w->setGeometry(view_.placeOf(control_));
    w->setEnabled(view_.usable(control_));
    w->setVisible(view_.shown(control_));
}

void ControlView::userAction(const std::function<void()>& action) {
    guarded([&] {
        view_.gate().run(action);
        applyValue();
    });
}

void ControlView::forwardClicks(QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this,
            [this] { userAction([this] { control_.userClick(); }); });
}

void ControlView::forwardMouseClicks(QWidget* widget) {
    new ClickForwarder(
        widget, [this] { userAction([this] { control_.userClick(); }); },
        [this] { userAction([this] { control_.userDblClick(); }); }, this);
}

void ControlView::applyColors() {
    showColors(QPalette::WindowText, QPalette::Window, true);
}

void ControlView::showColors(QPalette::ColorRole foreRole, QPalette::ColorRole backRole,
                             bool fillBack) {
    QWidget* w = widget();
    const QPalette standard = QApplication::palette(w);
    QPalette palette = w->palette();
    const bool ownFore = control_.foreColor() != toolkit::colors::ButtonText;
    // A disabled control keeps the desktop's greyed text.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, foreRole,
                         ownFore ? toQColor(control_.foreColor())
                                 : standard.color(group, foreRole));
    }
    const bool ownBack = !isButtonFace(control_.backColor());
    palette.setColor(backRole, ownBack ? toQColor(control_.backColor()) : standard.color(backRole));
    w->setPalette(palette);
    w->setAutoFillBackground(fillBack && ownBack);
}

} // namespace zentrova::qt
