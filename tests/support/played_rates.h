#pragma once
// Sample files and the rate their batches were sampled at as each slot plays them,
// for the window's and zentrova-analyse's tests alike, so both are held to the same
// figures. An own file holds one byte a sample: played two bytes a sample (the "All"
// slot) every second sample is taken, at half its rate. 0 stands for an unknown rate.

#include <string>
#include <vector>

namespace zentrova::testing {

struct PlayedRate {
    const char* name;
    const char* header; // the file's first 20 bytes
    int slot;
    double rate;
};

inline std::vector<PlayedRate> playedRates() {
    const char* marvix = "MMMMMMMMMMMMMMMMMMMM";
    return {
        {"12152001143005.TZA", "ZENTROVA110000AAAAAA", 2, 115000}, // P-Zentrova Slow
        {"12152001143005.TZA", "ZENTROVA110000AAAAAA", 3, 57500},
        {"12152001143006.TZA", "ZENTROVA101000AAAAAA", 2, 1150000}, // Normal
        {"12152001143006.TZA", "ZENTROVA101000AAAAAA", 3, 575000},
        {"12152001143007.TZA", "ZENTROVA100100AAAAAA", 2, 11500}, // V.Slow
        {"12152001143007.TZA", "ZENTROVA100100AAAAAA", 3, 5750},
        {"12152001143008.TZA", "ZENTROVA200010AAAAAA", 2, 145000}, // P-Marvix via P-Zentrova
        {"12152001143009.TZA", "ZENTROVA200001AAAAAA", 3, 7250},
        {"12152001143010.TZA", "ZENTROVA100000AAAAAA", 2, 0}, // no rate named
        {"12152001143011.TZA", "ZENTROVA901000AAAAAA", 2, 0}, // no unit named
        {"15CE3007.W01", marvix, 0, 0},
        {"15CE3007.W01", marvix, 3, 0},
        {"SIGNAL.QDK", marvix, 1, 0},
        {"SIGNAL.QDK", marvix, 3, 0},
    };
}

// The file's bytes: the header, then 4096 bytes of a slow ramp, then CR LF.
inline std::string playedFile(const PlayedRate& r) {
    std::string bytes = r.header;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i / 4) % 256);
    }
    return bytes + "\r\n";
}

} // namespace zentrova::testing
