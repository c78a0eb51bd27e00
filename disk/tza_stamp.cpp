#include "disk/tza_stamp.h"

#include "disk/name_text.h"
#include "state/numbers.h"

namespace zentrova::disk {

long tzaMonth(std::string_view name) {
    return static_cast<long>(state::roundHalfEven(state::leadingNumber(mid(name, 1, 2))));
}

std::optional<std::string> tzaStamp(std::string_view name, const MonthNameTable& months) {
    const long month = tzaMonth(name);
    if (month < 1 || month > 12) {
        return std::nullopt;
    }
    return mid(name, 3, 2) + months[static_cast<std::size_t>(month)] + mid(name, 5, 4) + " " +
           mid(name, 9, 2) + ":" + mid(name, 11, 2) + ":" + mid(name, 13, 2);
}

} // namespace zentrova::disk
