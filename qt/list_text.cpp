#include "qt/list_text.h"

namespace zentrova::qt {

QString listText(const std::string& name) {
    QString text = QString::fromStdString(name);
    text.replace(QStringLiteral("\r\n"), QString(QChar(0x21B5)));
    text.replace(QLatin1Char('\r'), QChar(0x21B5));
    text.replace(QLatin1Char('\n'), QChar(0x21B5));
    return text;
}

} // namespace zentrova::qt
