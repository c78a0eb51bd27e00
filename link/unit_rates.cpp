/*
 * Maps a unit kind and its settings to a sample rate and a display name, without keeping state.
 */
#include "link/unit_rates.h"

namespace zentrova::link {

namespace {

constexpr double kZentrovaNormal = 1.15e6;
constexpr double kMarvixNormal = 145.0e3;

} // namespace

double unitSampleRate(UnitKind kind, int rateCommand, int fosc) {
    // rateCommand is ignored here, and any nonzero fosc gives 145000 / 10 = 14500.
    if (kind == UnitKind::PMarvix) {
        return fosc == 0 ? kMarvixNormal : kMarvixNormal / 10.0;
    }
    switch (rateCommand) {
    case 13:
        return kZentrovaNormal / 10.0;
    case 15:
        return kZentrovaNormal / 100.0;
    default:
        return kZentrovaNormal;
    }
}

std::string unitKindName(UnitKind kind) {
    return kind == UnitKind::PMarvix ? "P-Marvix" : "P-Zentrova";
}

} // namespace zentrova::link
