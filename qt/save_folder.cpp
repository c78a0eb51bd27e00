#include "qt/save_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "qt/user_settings.h"

namespace zentrova::qt {

namespace {

constexpr const char* kLastSaveFolderKey = "plots/lastSaveFolder";

} // namespace

QString saveDialogFolder() {
    const QString last = userSettings()->value(kLastSaveFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

void rememberSaveFolder(const QString& savedFile) {
    const auto settings = userSettings();
    settings->setValue(kLastSaveFolderKey, QFileInfo(savedFile).absolutePath());
    settings->sync();
}

} // namespace zentrova::qt
