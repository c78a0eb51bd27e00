#pragma once
// The analyser's own sample file: the name "MMDDYYYYhhmmss.TZA" from the time of
// saving and the bytes
//     "ZENTROVA", unit digit, five rate digits, "AAAAAA"   20-byte header
//     samples 1..N, one raw byte each                     N bytes
//     carriage return, line feed                          trailer

#include <array>
#include <span>
#include <string>

#include "state/zentrova_module1.h"
#include "toolkit/platform_services.h"

namespace zentrova::disk {

// One entry per rate option button Option1(0..4), true for the selected one.
using RateButtons = std::array<bool, 5>;

// For example 12152001143005.TZA for 15 December 2001 at 14:30:05.
std::string tzaFileName(const toolkit::DateTime& t);

// The 20-byte header. The unit digit is `unit` (0..9; anything else is written "0",
// a unit the descriptions do not know).
std::string tzaHeader(int unit, const RateButtons& rates);

// Header, one byte per sample (values 0..255), trailer.
std::string tzaFileBytes(const std::string& header, std::span<const state::Int16> samples);

} // namespace zentrova::disk
