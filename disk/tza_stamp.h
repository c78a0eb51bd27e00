#pragma once
// The recording time coded in the name of the analyser's own file,
// "MMDDYYYYhhmmss.TZA", shown as "DDMONYYYY hh:mm:ss".

#include <optional>
#include <string>
#include <string_view>

#include "disk/month_names.h"

namespace zentrova::disk {

// The month: the number at the start of characters 1-2 (0 when there is none).
long tzaMonth(std::string_view name);

// The stamp, for example 15DEC2001 14:30:05 for 12152001143005.TZA; nothing when
// the month is not 1 to 12. Other characters are taken as they stand.
std::optional<std::string> tzaStamp(std::string_view name, const MonthNameTable& months);

} // namespace zentrova::disk
