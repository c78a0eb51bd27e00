#pragma once
// The sample rate recorded in the header of the analyser's own file, as a name and
// the scale caption pair (0..4) that belongs to it. Header offsets count from 0:
// 8 the unit digit, 9..13 one digit per rate option button, "1" for the chosen one.
// A header too short for the offsets read gives no rate name and pair 0.

#include <string>
#include <string_view>

namespace zentrova::disk {

struct RateName {
    std::string text; // " Norm", " Normal", " Slow", ...; empty when none
    int pair = 0;
};

// Short form, from the first unit's three rate digits (offsets 9..11):
// " Slow" 0, " Norm" 1, " V.Slow" 2.
RateName shortRateName(std::string_view header);

struct FullRateName {
    std::string source; // "Source = P-Zentrova  ", "Source = P-Marvix via P-Zentrova  " or empty
    RateName rate;
};

// Full form, chosen by the unit digit: "1" reads offsets 8..11 (" Slow" 0,
// " Normal" 1, " V.Slow" 2), "2" offsets 12..13 (" Normal" 3, " Slow" 4). Any other
// digit, or none, gives no source and no rate name.
FullRateName fullRateName(std::string_view header);

} // namespace zentrova::disk
