#include "qt/deferred_window.h"

namespace zentrova::qt {

DeferredWindow::DeferredWindow(ViewHost& host, toolkit::Form& form, Sizing sizing)
    : host_(host), form_(form), sizing_(sizing) {
    if (form_.visible()) {
        make();
        return;
    }
    // The window's own observer, added while the form tells of its showing, is told
    // of it as well, and brings the window (or the reports kept in front) forward.
    observerId_ = form_.observe([this](const toolkit::Form& f, toolkit::FormProperty p) {
        if (!made_ && p == toolkit::FormProperty::Visible && f.visible()) {
            make();
        }
    });
}

DeferredWindow::~DeferredWindow() {
    if (observerId_ != 0) {
        form_.unobserve(observerId_);
    }
}

void DeferredWindow::make() {
    made_ = true;
    host_.attach(form_, sizing_);
}

} // namespace zentrova::qt
