#include "disk/month_names.h"

#include <string_view>

namespace zentrova::disk {

void cutMonthNames(state::ZentrovaModule1& m) {
    const std::string_view letters = kMonthLetters;
    for (std::size_t month = 1; month <= 12; ++month) {
        m.MonthNames[month] = std::string(letters.substr(3 * month - 3, 3));
    }
}

} // namespace zentrova::disk
