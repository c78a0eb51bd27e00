#pragma once
// What each of the demonstration window's four yellow panels explains on a click:
// panel 1 (Label1), 2 (Label2), 3 (Label4) and 4 (Label5).

#include <string>

namespace zentrova::demo {

inline constexpr const char* kNextPanel = "Click OK and then click on next yellow panel.";

// The commentary of panel 1..4; a line break is a carriage return.
std::string commentary(int panel);

} // namespace zentrova::demo
