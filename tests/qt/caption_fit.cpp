#include "tests/qt/caption_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace zentrova::qt::testing {

namespace {

bool labelFits(const QString& caption, const QLabel& label, std::string& why) {
    const QFontMetrics fm(label.font());
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        if (fm.horizontalAdvance(word) > label.width()) {
            why = "word '" + word.toStdString() + "' needs " +
                  std::to_string(fm.horizontalAdvance(word)) + " pixels, the label has " +
                  std::to_string(label.width());
            return false;
        }
    }
    if (!label.wordWrap()) {
        const int needed = fm.horizontalAdvance(caption);
        why = "needs " + std::to_string(needed) + " pixels of width, has " +
              std::to_string(label.width());
        return needed <= label.width();
    }
    // The last line may lose the tails of its descenders, as it did on the original
    // desktop; its baseline must be inside.
    const int needed = label.heightForWidth(label.width()) - fm.descent();
    why = "needs " + std::to_string(needed) + " pixels of height, has " +
          std::to_string(label.height());
    return needed <= label.height();
}

bool buttonFits(const QString& caption, const QPushButton& button, std::string& why) {
    const QRect area = button.rect().adjusted(2, 1, -2, -1);
    const QRect needed =
        QFontMetrics(button.font()).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
    why = "text needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
          " pixels, has " + std::to_string(area.width()) + "x" + std::to_string(area.height());
    return area.contains(needed);
}

// Check boxes and option buttons: the caption right of (or left of) the indicator.
bool boxFits(const QString& caption, const QAbstractButton& box, std::string& why) {
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    const bool radio = qobject_cast<const QRadioButton*>(&box) != nullptr;
    const QRect contents = box.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &box);
    const int needed = QFontMetrics(box.font()).horizontalAdvance(caption);
    why =
        "text needs " + std::to_string(needed) + " pixels, has " + std::to_string(contents.width());
    return needed <= contents.width();
}

} // namespace

bool captionFits(const toolkit::Control& control, QWidget* w, std::string& why) {
    const QString caption = QString::fromStdString(control.caption());
    if (caption.trimmed().isEmpty()) {
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return labelFits(caption, *label, why);
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        return buttonFits(caption, *button, why);
    }
    if (auto* box = qobject_cast<QAbstractButton*>(w)) {
        return boxFits(caption, *box, why);
    }
    return true;
}

} // namespace zentrova::qt::testing
