#include "disk/rate_name.h"

#include "disk/name_text.h"

namespace zentrova::disk {

RateName shortRateName(std::string_view header) {
    const std::string digits = mid(header, 10, 3);
    if (digits == "001") {
        return {" V.Slow", 2};
    }
    if (digits == "010") {
        return {" Norm", 1};
    }
    if (digits == "100") {
        return {" Slow", 0};
    }
    return {};
}

namespace {

RateName firstUnitRate(std::string_view header) {
    const std::string digits = mid(header, 9, 4);
    if (digits == "1001") {
        return {" V.Slow", 2};
    }
    if (digits == "1010") {
        return {" Normal", 1};
    }
    if (digits == "1100") {
        return {" Slow", 0};
    }
    return {};
}

RateName secondUnitRate(std::string_view header) {
    const std::string digits = mid(header, 13, 2);
    if (digits == "10") {
        return {" Normal", 3};
    }
    if (digits == "01") {
        return {" Slow", 4};
    }
    return {};
}

} // namespace

FullRateName fullRateName(std::string_view header) {
    const std::string unit = mid(header, 9, 1);
    if (unit == "1") {
        return {"Source = P-Zentrova  ", firstUnitRate(header)};
    }
    if (unit == "2") {
        return {"Source = P-Marvix via P-Zentrova  ", secondUnitRate(header)};
    }
    return {};
}

} // namespace zentrova::disk
