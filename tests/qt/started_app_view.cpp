#include "tests/qt/started_app_view.h"

#include <QDir>
#include <QTest>
#include <array>
#include <cstdint>

#include "core/plot_procedures.h"
#include "link/signal_source.h"
#include "link/simulated_unit.h"
#include "tests/qt/user_click.h"

namespace zentrova::qt::testing {

void StartedAppView::SetUp() {
    realPort = [](state::Int16) { return std::make_unique<link::SimulatedUnit>(); };
    ASSERT_TRUE(start());
    host = std::make_unique<ViewHost>(app().gate());
    // As the program attaches them: the error window keeps its size.
    for (toolkit::Form* form : {&mainForm(), &dirForm(), &errorForm(), &app().demoForm()}) {
        host->attach(*form, form == &errorForm() ? Sizing::Fixed : Sizing::Scales);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(mainForm())));
}

void StartedAppView::open(toolkit::Form& form) {
    app().gate().run([&] { form.show(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(form)));
}

void StartedAppView::recordBatch(int channel, double sampleRate) {
    std::array<std::uint8_t, state::kArrayRoom> tape{};
    link::BuiltInSignal().record(channel, sampleRate, tape);
    for (std::size_t i = 0; i < tape.size(); ++i) {
        m().Samples[i + 1] = tape[i];
    }
}

void StartedAppView::zeroBatch() {
    m().Samples.fill(0);
}

void StartedAppView::plot() {
    app().gate().run([this] {
        core::showinput(app().context());
        core::Analysis(app().context());
    });
}

void StartedAppView::click(const toolkit::Control& control) {
    QWidget* w = widgetOf(control);
    ASSERT_NE(w, nullptr) << control.qualifiedName();
    userClick(w);
}

QImage StartedAppView::screenshot(const toolkit::Form& form, const char* name) const {
    const QImage image = grab(form);
    const QString dir = qEnvironmentVariable("ZENTROVA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(dir).filePath(name))) << name;
    }
    return image;
}

} // namespace zentrova::qt::testing
