// The main and directory windows' layouts in the view's fonts: every caption fits
// its box, and a screenshot shows the zones, panels and plots. With
// ZENTROVA_SCREENSHOT_DIR set, the screenshots are saved there as PNG files.

#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "tests/qt/memory_file_system.h"
#include "tests/qt/sample_windows.h"
#include "tests/qt/view_fixture.h"

namespace zentrova::qt::testing {
namespace {

using toolkit::ControlKind;

// Whether the caption shows whole in the widget: no word cut off at the right, no
// line below the bottom.
bool captionFits(const toolkit::Control& control, QWidget* w, std::string& why) {
    const QString caption = QString::fromStdString(control.caption());
    if (caption.trimmed().isEmpty()) {
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QFontMetrics fm(label->font());
        for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
            if (fm.horizontalAdvance(word) > label->width()) {
                why = "word '" + word.toStdString() + "' is wider than the label";
                return false;
            }
        }
        // The last line may lose the tails of its descenders, as it did on the
        // original desktop; its baseline must be inside.
        const int needed = label->heightForWidth(label->width()) - fm.descent();
        why = "needs " + std::to_string(needed) + " pixels of height, has " +
              std::to_string(label->height());
        return needed <= label->height();
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        const QRect area = button->rect().adjusted(2, 1, -2, -1);
        const QRect needed = QFontMetrics(button->font())
                                 .boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
        why =
            "text needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height());
        return area.contains(needed);
    }
    if (auto* box = qobject_cast<QAbstractButton*>(w)) { // check boxes, option buttons
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
        const QRect contents = box->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, box);
        const int needed = QFontMetrics(box->font()).horizontalAdvance(caption);
        why = "text needs " + std::to_string(needed) + " pixels, has " +
              std::to_string(contents.width());
        return needed <= contents.width();
    }
    return true;
}

class SampleWindows : public ::testing::Test {
protected:
    void open(toolkit::Form& form) {
        FormView& view = host.attach(form);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void expectCaptionsFit(const toolkit::Form& form) {
        for (const auto& control : form.controls()) {
            QWidget* w = host.widgetOf(*control);
            std::string why;
            if (w != nullptr) {
                EXPECT_TRUE(captionFits(*control, w, why))
                    << control->qualifiedName() << ": " << why;
            }
        }
    }

    QImage screenshot(const toolkit::Form& form, const QString& name) {
        const QImage image = host.grab(form);
        const QString dir = qEnvironmentVariable("ZENTROVA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(dir).filePath(name)));
        }
        return image;
    }

    static QColor pixel(const QImage& image, int x, int y) {
        const qreal r = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r));
    }

    MemoryFileSystem fs;
    toolkit::Form main{"ZentrovaMain", "Tolvar Zentrova Analyser (TZA) V1.0", 10080, 6465};
    toolkit::Form directory{
        "ZentrovaDir", "Zentrova Analyser Drive, Folder and Directory File Selection", 5895, 5580};
    toolkit::EventGate gate;
    ViewHost host{gate};
};

TEST_F(SampleWindows, MainWindowCaptionsFitTheirBoxes) {
    buildSampleMain(main, fs);
    open(main);
    expectCaptionsFit(main);
}

TEST_F(SampleWindows, DirectoryWindowCaptionsFitTheirBoxes) {
    buildSampleDirectory(directory, fs);
    directory.setBackColor(toolkit::colors::LightGrey);
    open(directory);
    expectCaptionsFit(directory);
    screenshot(directory, "directory-window.png");
}

TEST_F(SampleWindows, MainWindowScreenshotShowsZonesPanelsAndPlots) {
    buildSampleMain(main, fs);
    open(main);
    drawSamplePlots(main);
    const QImage image = screenshot(main, "main-window.png");
    const QColor navy(0, 0, 0x80);
    EXPECT_EQ(pixel(image, 480, 16), navy); // top edge of the Input Display zone
    EXPECT_EQ(pixel(image, 480, 17), navy); // two pixels wide
    EXPECT_NE(pixel(image, 480, 18), navy);
    EXPECT_EQ(pixel(image, 10, 100), navy); // the input panel's left end, not drawn on
    int yellow = 0;
    for (int x = 10; x < 400; ++x) {
        for (int y = 16; y < 121; ++y) {
            yellow += pixel(image, x, y) == QColor(Qt::yellow) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 300) << "the input trace";
}

} // namespace
} // namespace zentrova::qt::testing
