#pragma once
// The recording time coded in the name of a Marvix sample file, "DDMhmmss.WYY":
// day, one code character for the month and one for the hour, minute, second,
// then the year's last two digits. Shown as "DDMONYY hh:mm.ss", for example
// 15DEC01 14:30.07 for 15CE3007.W01.

#include <string>
#include <string_view>

#include "disk/month_names.h"
#include "toolkit/failure.h"

namespace zentrova::disk {

// A code character's number: its character code less 48, and a further 7 less when
// that is above 8. "1".."8" give 1..8, "@" 9, "A" 10, "C" 12, "N" 23 and "9" 2.
int marvixCode(char c);

// The stamp. Month code 0 gives an empty month name; a month code below 0 or above
// 12 throws toolkit::Failure 9 (subscript out of range) naming the file. The hour is
// written with one leading space, or a minus sign when negative. Other characters
// are taken as they stand.
std::string marvixStamp(std::string_view name, const MonthNameTable& months);

} // namespace zentrova::disk
