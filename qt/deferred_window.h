#pragma once
// A form's window made when the form first shows, not at the start: the directory,
// error and demonstration windows cost nothing until they are opened, and many starts
// never open them. Until then the form is hidden and its controls keep their state in
// their models; the window, made at the first show, shows that state, is placed as it
// would have been and comes to the front the same way.
//
// For forms that draw nothing and run no timer while they have never been shown
// (with no window, drawing goes nowhere and a timer does not tick).

#include "qt/view_host.h"
#include "toolkit/form.h"

namespace zentrova::qt {

class DeferredWindow {
public:
    // Makes the window at once when the form shows already; `sizing` as for attach.
    DeferredWindow(ViewHost& host, toolkit::Form& form, Sizing sizing = Sizing::Fixed);
    // Stops watching the form: goes before the form, and before the host.
    ~DeferredWindow();
    DeferredWindow(const DeferredWindow&) = delete;
    DeferredWindow& operator=(const DeferredWindow&) = delete;

    bool made() const { return made_; }

private:
    void make();

    ViewHost& host_;
    toolkit::Form& form_;
    Sizing sizing_;
    int observerId_ = 0;
    bool made_ = false;
};

} // namespace zentrova::qt
