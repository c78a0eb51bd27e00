// Enlarging the program's windows: the main, directory and demonstration windows scale
// the whole form by one factor, keeping its proportions, with text, shapes and drawing
// made again at the new size; back at the form's own size the window is drawn exactly
// as before; the size is kept in the user's own settings for the next start. The error
// window keeps its size. With ZENTROVA_SCREENSHOT_DIR set, the main window enlarged to
// twice its size is saved there as main-window-enlarged.png.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <cmath>
#include <string>

#include "tests/qt/started_app_view.h"
#include "tests/support/temp_dir.h"

namespace zentrova::qt::testing {
namespace {

namespace tk = toolkit;

class WindowScaling : public StartedAppView {
protected:
    FormView& viewOf(const tk::Form& form) { return *host->viewOf(form); }

    // Resizes the window and waits until the form has been laid out at that size.
    void resizeTo(const tk::Form& form, QSize size) {
        FormView& view = viewOf(form);
        view.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.size() == size; }, 2000))
            << form.name() << " did not take " << size.width() << " x " << size.height();
        QCoreApplication::processEvents();
    }

    // Takes a batch from the simulated unit, which both plots draw.
    void takeABatch() {
        click(mainForm().get<tk::Label>("ZentrovaUnit"));
        click(mainForm().get<tk::CommandButton>("SinglePlot"));
        ASSERT_EQ(m().UnitReady, 1);
    }

    // The demonstration window at the end of a run on the batch shown.
    void runTheDemonstration() {
        takeABatch();
        click(mainForm().get<tk::CommandButton>("Demo"));
        tk::Form& demo = app().demoForm();
        open(demo);
        click(demo.get<tk::CommandButton>("StartDemo"));
        auto& timer = demo.get<tk::Timer>("Timer1");
        for (int t = 0; t < 20 && timer.enabled(); ++t) {
            app().gate().tick(timer);
        }
        ASSERT_FALSE(timer.enabled());
    }

    void openForm(tk::Form& form) {
        if (&form == &app().demoForm()) {
            runTheDemonstration();
        } else if (&form == &dirForm()) {
            open(form);
        } else {
            takeABatch();
        }
    }

    static int countOf(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                n += row[x] == colour ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(WindowScaling, EachWindowThatScalesDrawsTheWholeFormLargerInItsProportions) {
    const struct {
        const char* form;
        double widthFactor;
        double heightFactor;
    } cases[] = {
        {"main", 1.5, 1.5},      {"main", 2.0, 1.25}, // wider than the form: 1.25, in the middle
        {"main", 1.2, 1.6},                           // taller: 1.2, in the middle
        {"directory", 1.5, 1.5}, {"demonstration", 1.75, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " at " + std::to_string(c.widthFactor) + " x " +
                     std::to_string(c.heightFactor));
        tk::Form& form = std::string(c.form) == "main"        ? mainForm()
                         : std::string(c.form) == "directory" ? dirForm()
                                                              : app().demoForm();
        if (!form.visible()) {
            openForm(form);
        }
        FormView& view = viewOf(form);
        ASSERT_EQ(view.size(), view.formSize());
        EXPECT_LT(view.minimumSize().width(), view.maximumSize().width()) << "it may be enlarged";

        // Every widget's box and font at the form's own size.
        struct Placed {
            QWidget* widget;
            QRect box;
            double points;
        };
        std::vector<Placed> placed;
        for (const auto& control : form.controls()) {
            if (QWidget* w = view.widgetFor(*control)) {
                placed.push_back({w, w->geometry(), w->font().pointSizeF()});
            }
        }
        ASSERT_FALSE(placed.empty());

        const QSize base = view.formSize();
        const QSize size(static_cast<int>(std::lround(base.width() * c.widthFactor)),
                         static_cast<int>(std::lround(base.height() * c.heightFactor)));
        resizeTo(form, size);
        const double scale =
            std::min(double(size.width()) / base.width(), double(size.height()) / base.height());
        EXPECT_DOUBLE_EQ(view.scale(), scale);
        // The form lies in the middle of the window: equal margins on both sides.
        const QSize drawn(std::lround(base.width() * scale), std::lround(base.height() * scale));
        EXPECT_NEAR(view.origin().x(), (size.width() - drawn.width()) / 2.0, 1.0);
        EXPECT_NEAR(view.origin().y(), (size.height() - drawn.height()) / 2.0, 1.0);

        for (const Placed& p : placed) {
            const QRect now = p.widget->geometry();
            // One factor in both directions: each edge where the scale puts it, to a pixel.
            EXPECT_NEAR(now.left(), view.origin().x() + p.box.left() * scale, 1.0);
            EXPECT_NEAR(now.top(), view.origin().y() + p.box.top() * scale, 1.0);
            EXPECT_NEAR(now.width(), p.box.width() * scale, 1.5);
            EXPECT_NEAR(now.height(), p.box.height() * scale, 1.5);
            EXPECT_NEAR(p.widget->font().pointSizeF(), p.points * scale, 1e-6);
        }
        // The drawing is made again at the new size, not stretched.
        EXPECT_EQ(view.canvas().image().size(),
                  QSize(std::ceil(base.width() * scale * view.devicePixelRatioF() - 1e-6),
                        std::ceil(base.height() * scale * view.devicePixelRatioF() - 1e-6)));
        // The check boxes' indicators grow with their text.
        for (const Placed& p : placed) {
            if (auto* box = qobject_cast<QCheckBox*>(p.widget)) {
                EXPECT_EQ(box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box),
                          std::lround(13 * scale));
                break;
            }
        }
        resizeTo(form, base);
        EXPECT_EQ(view.scale(), 1.0);
        EXPECT_EQ(view.origin(), QPoint(0, 0));
    }
}

TEST_F(WindowScaling, AtTheFormsOwnSizeEachWindowIsDrawnExactlyAsBefore) {
    for (tk::Form* form : {&dirForm(), &app().demoForm(), &mainForm()}) {
        SCOPED_TRACE(form->name());
        openForm(*form);
        const QImage before = grab(*form);
        ASSERT_EQ(before.size(), viewOf(*form).formSize() * before.devicePixelRatio());
        resizeTo(*form, viewOf(*form).formSize() * 1.6);
        resizeTo(*form, viewOf(*form).formSize() + QSize(40, 0));
        resizeTo(*form, viewOf(*form).formSize());
        const QImage after = grab(*form);
        EXPECT_EQ(after, before) << "the grab after enlarging and back differs";
    }
}

TEST_F(WindowScaling, PlotsAreDrawnAgainCrisplyAtTheNewSize) {
    takeABatch();
    FormView& view = viewOf(mainForm());
    const QImage small = view.canvas().image().copy();
    // The waveform in yellow and the spectrum in white: lines one device pixel wide.
    const int yellow = countOf(small, qRgb(255, 255, 0));
    const int white = countOf(small, qRgb(255, 255, 255));
    ASSERT_GT(yellow, 300);
    ASSERT_GT(white, 100);

    resizeTo(mainForm(), view.formSize() * 2);
    ASSERT_EQ(view.scale(), 2.0);
    const QImage large = view.canvas().image();
    ASSERT_EQ(large.size(), small.size() * 2);
    screenshot(mainForm(), "main-window-enlarged.png");
    // Lines twice as long and still one pixel wide: about twice the pixels, where a
    // stretched picture would have four times as many.
    EXPECT_GT(countOf(large, qRgb(255, 255, 0)), 1.5 * yellow);
    EXPECT_LT(countOf(large, qRgb(255, 255, 0)), 2.8 * yellow);
    EXPECT_GT(countOf(large, qRgb(255, 255, 255)), 1.3 * white);
    EXPECT_LT(countOf(large, qRgb(255, 255, 255)), 3.0 * white);

    // A batch drawn while enlarged is drawn at the new size too: the same trace
    // again (the simulated unit's signal), one pixel wide.
    const int yellowLarge = countOf(large, qRgb(255, 255, 0));
    click(mainForm().get<tk::CommandButton>("SinglePlot"));
    EXPECT_NEAR(countOf(view.canvas().image(), qRgb(255, 255, 0)), yellowLarge, 0.1 * yellowLarge);
}

TEST_F(WindowScaling, TheErrorWindowKeepsItsSize) {
    FormView& view = viewOf(errorForm());
    EXPECT_EQ(view.minimumSize(), view.formSize());
    EXPECT_EQ(view.maximumSize(), view.formSize());
}

TEST_F(WindowScaling, TheSizeIsKeptInTheUsersOwnSettingsForTheNextStart) {
    zentrova::testing::TempDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(config.path().string()));
    const auto supportFiles = [this] {
        std::string all;
        for (const char* name : {"ZentrovaSettings.txt", "ZentrovaScales.TXT"}) {
            QFile f(QString::fromStdString((work() / name).string()));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
            all += f.readAll().toStdString();
        }
        return all;
    };
    const std::string filesBefore = supportFiles();
    const QString file =
        QDir(QString::fromStdString(config.path().string())).filePath("zentrova/zentrova.conf");

    // A first start, as the program's: the windows keep their sizes there.
    host.reset();
    auto settings = ViewHost::userSettings();
    EXPECT_EQ(settings->fileName(), file);
    host = std::make_unique<ViewHost>(app().gate());
    host->keepSizesIn(settings.get());
    host->attach(mainForm(), Sizing::Scales);
    host->attach(dirForm(), Sizing::Scales);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(mainForm())));
    const QSize base = viewOf(mainForm()).formSize();
    host->viewOf(mainForm())->resize(base); // a start at the form's size writes nothing
    QCoreApplication::processEvents();
    settings->sync();
    EXPECT_FALSE(QFile::exists(file));

    const QSize larger(std::lround(base.width() * 1.15), std::lround(base.height() * 1.15));
    resizeTo(mainForm(), larger);
    host.reset(); // the program ends
    settings.reset();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(
        QSettings(file, QSettings::NativeFormat).value(ViewHost::sizeKey(mainForm())).toSize(),
        larger);
    EXPECT_EQ(supportFiles(), filesBefore) << "the working folder's files are not touched";

    // The next start opens the window at that size, the form scaled to it; one that
    // would not fit the screen is held to the screen.
    settings = ViewHost::userSettings();
    host = std::make_unique<ViewHost>(app().gate());
    host->keepSizesIn(settings.get());
    FormView& view = host->attach(mainForm(), Sizing::Scales);
    FormView& dir = host->attach(dirForm(), Sizing::Scales);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QSize screen = view.screen()->availableGeometry().size().expandedTo(base);
    EXPECT_EQ(view.size(), larger.boundedTo(screen));
    EXPECT_DOUBLE_EQ(view.scale(), std::min(double(view.width()) / base.width(),
                                            double(view.height()) / base.height()));
    EXPECT_EQ(dir.size(), dir.formSize()) << "a window never enlarged opens at its form's size";

    // Back at the form's own size, nothing is kept.
    resizeTo(mainForm(), base + QSize(10, 10));
    resizeTo(mainForm(), base);
    host.reset();
    settings.reset();
    EXPECT_FALSE(QSettings(file, QSettings::NativeFormat).contains(ViewHost::sizeKey(mainForm())));
    host = std::make_unique<ViewHost>(app().gate());
}

} // namespace
} // namespace zentrova::qt::testing
