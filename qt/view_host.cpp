#include "qt/view_host.h"

#include "qt/guarded_application.h"
#include "qt/user_settings.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

namespace zentrova::qt {

ViewHost::ViewHost(toolkit::EventGate& gate) : gate_(gate) {
    GuardedApplication::setGate(&gate_);
    // Windows hide and show as the program says; only its end ends the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    gate_.onEnd([this](int exitCode) {
        closeAll();
        QCoreApplication::exit(exitCode);
    });
}

ViewHost::~ViewHost() {
    GuardedApplication::setGate(nullptr);
    gate_.onEnd({});
}

FormView& ViewHost::attach(toolkit::Form& form, Sizing sizing) {
    views_.push_back(std::make_unique<FormView>(
        form, gate_, [this](const toolkit::Form& other) -> QWidget* { return viewOf(other); },
        sizing));
    views_.back()->onBroughtToFront([this](FormView& front) { keepReportsInFront(front); });
    if (sizing == Sizing::Scales && sizes_ != nullptr) {
        rememberSize(*views_.back());
    }
    return *views_.back();
}

std::unique_ptr<QSettings> ViewHost::userSettings() {
    return qt::userSettings();
}

QString ViewHost::sizeKey(const toolkit::Form& form) {
    return QStringLiteral("windows/%1/size").arg(QString::fromStdString(form.name()));
}

void ViewHost::rememberSize(FormView& view) {
    const QString key = sizeKey(view.form());
    QSize kept = sizes_->value(key).toSize();
    if (kept.isValid()) {
        // Never below the form's own size, nor beyond the screen it opens on.
        kept = kept.expandedTo(view.formSize());
        if (const QScreen* screen = view.screen(); screen != nullptr) {
            kept = kept.boundedTo(screen->availableGeometry().size().expandedTo(view.formSize()));
        }
        view.resize(kept);
    }
    // A window back at its form's size keeps nothing, and a start that changes no
    // size writes nothing.
    view.onResized([this, key](FormView& v) {
        if (v.size() != v.formSize()) {
            if (sizes_->value(key).toSize() != v.size()) {
                sizes_->setValue(key, v.size());
            }
        } else if (sizes_->contains(key)) {
            sizes_->remove(key);
        }
    });
}

FormView* ViewHost::viewOf(const toolkit::Form& form) const {
    for (const auto& view : views_) {
        if (&view->form() == &form) {
            return view.get();
        }
    }
    return nullptr;
}

QWidget* ViewHost::widgetOf(const toolkit::Control& control) const {
    FormView* view = control.form() != nullptr ? viewOf(*control.form()) : nullptr;
    return view != nullptr ? view->widgetFor(control) : nullptr;
}

QImage ViewHost::grab(const toolkit::Form& form) const {
    FormView* view = viewOf(form);
    return view != nullptr ? view->grab().toImage() : QImage();
}

void ViewHost::keepReportsInFront(const FormView& front) {
    for (const auto& view : views_) {
        if (view.get() != &front && view->form().keptInFront() && view->form().visible()) {
            view->bringToFront();
        }
    }
}

void ViewHost::closeAll() {
    for (const auto& view : views_) {
        view->closeForEnd();
    }
}

int ViewHost::exec() {
    const int code = gate_.ended() ? gate_.exitCode() : QApplication::exec();
    release();
    return gate_.ended() ? gate_.exitCode() : code;
}

void ViewHost::release() {
    views_.clear();
    if (sizes_ != nullptr) {
        sizes_->sync();
    }
}

} // namespace zentrova::qt
