#pragma once
// The program's real windows on screen: the application started on a machine in a
// temporary folder with the shipped support files (tests/core/app_fixture.h), its
// main, directory and error windows each given their Qt window.

#include <QImage>
#include <memory>

#include "qt/view_host.h"
#include "tests/core/app_fixture.h"
#include "toolkit/controls.h"

namespace zentrova::qt::testing {

class StartedAppView : public zentrova::testing::AppFixture {
protected:
    void SetUp() override;
    // The windows go before the application and its forms do.
    void TearDown() override { host.reset(); }

    // Shows a window of the application and waits until it is on screen.
    void open(toolkit::Form& form);

    // Fills Samples 1..2048 with the unit's built-in signal of a channel at a rate.
    void recordBatch(int channel, double sampleRate);
    void zeroBatch();
    // Draws both plots of the present batch, as every acquisition does.
    void plot();
    // The user's click on the control's own widget.
    void click(const toolkit::Control& control);

    toolkit::Form& errorForm() { return app().errorForm(); }
    QWidget* widgetOf(const toolkit::Control& control) const { return host->widgetOf(control); }
    QImage grab(const toolkit::Form& form) const { return host->grab(form); }
    // The window's grab, also saved as a PNG file of that name in the folder
    // ZENTROVA_SCREENSHOT_DIR names, when it is set.
    QImage screenshot(const toolkit::Form& form, const char* name) const;

    std::unique_ptr<ViewHost> host;
};

} // namespace zentrova::qt::testing
