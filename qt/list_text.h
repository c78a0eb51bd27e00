#pragma once
// A name as a list row shows it: one line. A line break in a name (which the file
// system allows) is shown as a return symbol, so every row keeps one line's height.

#include <QString>
#include <string>

namespace zentrova::qt {

QString listText(const std::string& name);

} // namespace zentrova::qt
