#pragma once
// The user's own settings of the program, kept apart from the support files of the
// working folder (which the program's files define line by line): the windows' sizes
// and how the spectrum's extras were last left. They live in the user's configuration
// folder ($XDG_CONFIG_HOME/zentrova/zentrova.conf, ~/.config by default); a value that
// cannot be read there is taken as the default, and one that cannot be written is not
// kept.

#include <memory>

#include <QSettings>

namespace zentrova::qt {

std::unique_ptr<QSettings> userSettings();

} // namespace zentrova::qt
