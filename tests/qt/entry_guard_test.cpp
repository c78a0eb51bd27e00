// What the program's code throws at one of its Qt entry points (a slot, an event
// handler, a paint, a timer's tick) stops at that entry point: it is reported once
// through the event gate, nothing reaches Qt's event loop, and afterwards the window
// still repaints, the timer still ticks and the button still clicks.

#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/qt/paint_counter.h"
#include "tests/qt/view_fixture.h"
#include "toolkit/controls.h"

namespace zentrova::qt::testing {
namespace {

// The desktop style, whose bevel of a push button throws while `fail` is set.
class FailingStyle : public QProxyStyle {
public:
    FailingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButtonBevel && fail) {
            fail(); // called once per paint
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    std::function<void()> fail;
};

class EntryGuardTest;

// How an entry point is made to fail, once, and what is thrown there.
struct Kind {
    const char* name;
    // Makes the failure: sets the throwing part up and sets the entry point off.
    std::function<void(EntryGuardTest&, std::function<void()> fail)> trigger;
};

struct Thrown {
    const char* name;
    std::function<void()> fail;
    std::string reported;
};

class EntryGuardTest : public ViewFixture,
                       public ::testing::WithParamInterface<std::pair<Kind, Thrown>> {
public:
    using ViewFixture::form;
    using ViewFixture::spin;

    EntryGuardTest() {
        button.setRect({300, 300, 1500, 600});
        timer.setInterval(1);
        timer.onTick([this] { ++ticks; });
        button.onClick([this] { ++clicks; });
        gate.onUnexpected([this](int, const std::string& text) { reports.push_back(text); });
    }

    FormView& openScaling() {
        FormView& v = host->attach(form, Sizing::Scales);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        return v;
    }
    QPushButton* buttonWidget() { return widgetOf<QPushButton>(button); }

    void TearDown() override {
        if (style != nullptr) {
            buttonWidget()->setStyle(nullptr); // the style goes before the window
        }
        ViewFixture::TearDown();
    }

    toolkit::CommandButton& button = form.add<toolkit::CommandButton>("Button");
    toolkit::Timer& timer = form.add<toolkit::Timer>("Timer1");
    FormView* view = nullptr;
    std::unique_ptr<FailingStyle> style;
    int ticks = 0;
    int clicks = 0;
    std::vector<std::string> reports;
};

// Runs `fail` the first time only.
std::function<void()> once(std::function<void()> fail) {
    auto armed = std::make_shared<bool>(true);
    return [armed, fail = std::move(fail)] {
        if (*armed) {
            *armed = false;
            fail();
        }
    };
}

const Kind kKinds[] = {
    {"a button's click (a slot)",
     [](EntryGuardTest& t, std::function<void()> fail) {
         t.view = &t.openScaling();
         t.button.onClick([&t, fail = once(fail)] {
             ++t.clicks;
             fail();
         });
         QTest::mouseClick(t.buttonWidget(), Qt::LeftButton);
     }},
    {"a timer's tick",
     [](EntryGuardTest& t, std::function<void()> fail) {
         t.timer.onTick([&t, fail = once(fail)] {
             ++t.ticks;
             fail();
         });
         t.view = &t.openScaling();
         EntryGuardTest::spin(30);
     }},
    {"a window's resize (an event handler)",
     [](EntryGuardTest& t, std::function<void()> fail) {
         t.view = &t.openScaling();
         t.view->onResized([fail = once(fail)](FormView&) { fail(); });
         t.view->resize(t.view->formSize() * 2);
         EntryGuardTest::spin(30);
     }},
    {"the frame's close button (an event handler)",
     [](EntryGuardTest& t, std::function<void()> fail) {
         t.view = &t.openScaling();
         t.form.onClose(once(fail));
         t.view->close();
     }},
    {"a button's paint",
     [](EntryGuardTest& t, std::function<void()> fail) {
         t.view = &t.openScaling();
         t.style = std::make_unique<FailingStyle>();
         t.style->fail = once(fail);
         t.buttonWidget()->setStyle(t.style.get());
         t.buttonWidget()->repaint();
     }},
};

const Thrown kThrown[] = {
    {"a std::exception", [] { throw std::runtime_error("lost"); }, "lost"},
    {"not a std::exception", [] { throw 42; }, toolkit::EventGate::kUnknownFailure},
};

void PrintTo(const std::pair<Kind, Thrown>& c, std::ostream* out) {
    *out << c.first.name << ", " << c.second.name;
}

std::vector<std::pair<Kind, Thrown>> allCases() {
    std::vector<std::pair<Kind, Thrown>> cases;
    for (const Kind& k : kKinds) {
        for (const Thrown& t : kThrown) {
            cases.emplace_back(k, t);
        }
    }
    return cases;
}

TEST_P(EntryGuardTest, StopsAtTheEntryPointAndTheWindowGoesOn) {
    const auto& [kind, thrown] = GetParam();
    ::testing::internal::CaptureStderr();
    kind.trigger(*this, thrown.fail);
    spin(20);
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(log.find("reached Qt's event loop"), std::string::npos) << log;
    ASSERT_EQ(reports.size(), 1u) << log;
    EXPECT_EQ(reports[0], thrown.reported);
    EXPECT_FALSE(gate.busy());
    EXPECT_FALSE(gate.ended());

    // The window still repaints, the button with it,
    PaintCounter windowPaints(view);
    PaintCounter buttonPaints(buttonWidget());
    view->update();
    buttonWidget()->update();
    spin(50);
    EXPECT_GT(windowPaints.count, 0);
    EXPECT_GT(buttonPaints.count, 0);
    // the timer still ticks,
    ticks = 0;
    spin(50);
    EXPECT_GT(ticks, 0);
    // and a click still reaches its handler.
    const int clicksBefore = clicks;
    QTest::mouseClick(buttonWidget(), Qt::LeftButton);
    EXPECT_EQ(clicks, clicksBefore + 1);
    EXPECT_EQ(reports.size(), 1u) << "nothing more went wrong";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EntryGuardTest, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                             std::string name = std::to_string(info.index) + "_" +
                                                info.param.first.name + "_" +
                                                info.param.second.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace zentrova::qt::testing
