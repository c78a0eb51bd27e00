#pragma once
#include <cstdint>

namespace zentrova::toolkit {

// A colour in the program's &H00BBGGRR& notation: blue, green, red bytes.
// Values with the top bit set name a system colour (&H8000000F& button face).
using Color = std::uint32_t;

namespace colors {
inline constexpr Color Black = 0x000000;
inline constexpr Color Navy = 0x800000;
inline constexpr Color Blue = 0xC00000;
inline constexpr Color Red = 0x0000FF;
inline constexpr Color DarkGreen = 0x008000;
inline constexpr Color Green = 0x00FF00;
inline constexpr Color Yellow = 0x00FFFF;
inline constexpr Color Cyan = 0xFFFF00;
inline constexpr Color LightGrey = 0xC0C0C0;
inline constexpr Color LightCyan = 0xFFFFC0;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color Orange = 0x0080FF;
inline constexpr Color ButtonFace = 0x8000000F;
inline constexpr Color ButtonText = 0x80000012;
inline constexpr Color WindowBackground = 0x80000005;
inline constexpr Color WindowText = 0x80000008;
inline constexpr Color Menu = 0x80000004;
}  // namespace colors

constexpr bool isSystemColor(Color c) { return (c & 0x80000000u) != 0; }
constexpr int redOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace zentrova::toolkit
