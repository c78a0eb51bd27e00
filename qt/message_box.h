#pragma once
// The program's message box: titled "Zentrova", the text as plain text with each
// carriage return a line break, an icon, and OK or Retry and Cancel. Modal: it waits
// for the user and returns the button chosen (closing it counts as OK, or Cancel).

#include <QString>
#include <string>

#include "toolkit/platform_services.h"

namespace zentrova::qt {

toolkit::MsgAnswer showMessageBox(const std::string& text, toolkit::MsgIcon icon,
                                  toolkit::MsgButtons buttons);

// The text as the box shows it: carriage returns become line breaks.
QString messageText(const std::string& text);

} // namespace zentrova::qt
