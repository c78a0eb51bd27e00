#pragma once
// The folder the save dialogs (Save as CSV, Save picture) open in: the folder a plot
// was last saved to while it is still there, kept in the user's own settings for the
// next start; else the user's documents folder where there is one, else the home
// folder. Never the program's hidden working folder, where a user would not look for
// the file.

#include <QString>

namespace zentrova::qt {

QString saveDialogFolder();
// Notes the folder of a file just saved.
void rememberSaveFolder(const QString& savedFile);

} // namespace zentrova::qt
