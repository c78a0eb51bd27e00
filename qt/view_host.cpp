#include "qt/view_host.h"

#include "qt/guarded_application.h"

#include <QApplication>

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

FormView& ViewHost::attach(toolkit::Form& form) {
    views_.push_back(std::make_unique<FormView>(
        form, gate_, [this](const toolkit::Form& other) -> QWidget* { return viewOf(other); }));
    views_.back()->onBroughtToFront([this](FormView& front) { keepReportsInFront(front); });
    return *views_.back();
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
    const FormView* view = control.form() != nullptr ? viewOf(*control.form()) : nullptr;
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
}

} // namespace zentrova::qt
