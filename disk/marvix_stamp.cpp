#include "disk/marvix_stamp.h"

#include "disk/name_text.h"
#include "toolkit/failure.h"

namespace zentrova::disk {

int marvixCode(char c) {
    int code = static_cast<unsigned char>(c) - 48;
    if (code > 8) {
        code -= 7;
    }
    return code;
}

namespace {

int codeAt(std::string_view name, std::size_t position) {
    const std::string c = mid(name, position, 1);
    return c.empty() ? marvixCode('\0') : marvixCode(c.front());
}

const std::string& monthName(int code, std::string_view name, const MonthNameTable& months) {
    if (code < 0 || code > 12) {
        throw toolkit::Failure(toolkit::failure_codes::SubscriptOutOfRange,
                               "Subscript out of range: month code " + std::to_string(code) +
                                   " in " + std::string(name));
    }
    return months[static_cast<std::size_t>(code)];
}

// A number as the descriptions write it: one leading space, or the minus sign.
std::string signedNumber(int n) {
    std::string text = n < 0 ? "" : " ";
    text += std::to_string(n);
    return text;
}

} // namespace

std::string marvixStamp(std::string_view name, const MonthNameTable& months) {
    const std::string& month = monthName(codeAt(name, 3), name, months);
    const int hour = codeAt(name, 4);
    return mid(name, 1, 2) + month + right(name, 2) + signedNumber(hour) + ":" + mid(name, 5, 2) +
           "." + mid(name, 7, 2);
}

} // namespace zentrova::disk
