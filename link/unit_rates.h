#pragma once
// The two unit kinds and the sample rates the simulated unit takes at their settings.
//
// The rates agree with the default scale captions: their marks stand where the
// analysis plot puts the marked frequencies.
// P-Zentrova: rate command 14 (Normal) samples at 1.15 MHz, so that its analysis spans
// 0 to 575 kHz (the Normal scale marks 100 to 400 kHz); 13 (Slow) at one tenth,
// 115 kHz; 15 (V.Slow) at one hundredth, 11.5 kHz.
// P-Marvix: takes rate command 14 only; Fosc 0 (Normal) samples at 145 kHz, a span of
// 0 to 72.5 kHz for its 1 to 50 kHz scale; Fosc 1 (Slow) at one tenth, 14.5 kHz.

#include <string>

namespace zentrova::link {

enum class UnitKind { PZentrova, PMarvix };

// Samples per second for a unit kind at a rate command (13, 14, 15) and Fosc state.
double unitSampleRate(UnitKind kind, int rateCommand, int fosc);

// "P-Zentrova" or "P-Marvix".
std::string unitKindName(UnitKind kind);

} // namespace zentrova::link
