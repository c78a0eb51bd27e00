#include "qt/user_settings.h"

namespace zentrova::qt {

std::unique_ptr<QSettings> userSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("zentrova"), QStringLiteral("zentrova"));
}

} // namespace zentrova::qt
