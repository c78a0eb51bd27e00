#pragma once
// The shared arrays and the engine's working arrays as its passes see them.

#include <cstdint>

namespace zentrova::analysis {

// The N real samples are transformed through a complex transform of M = N/2 points:
// z(m) = xw(2m) + i xw(2m + 1), where xw is the windowed batch. Every array is seen
// from position 0: samples[p] is Samples(p + 1), resultRe[p] is Re(p + 1) and so on.
struct EngineArrays {
    const std::int16_t* samples;
    const double* cosTable; // CosTable(0..N)
    const double* sinTable;
    // z through the stages of the M-point transform, in place; after the last stage
    // position a holds Z(k) with k the bit reversal of a.
    double* re;
    double* im;
    // CosTable(2j) and SinTable(2j) for j = 0..M/2 - 1, the M-point transform's own
    // factors, with room for whole loads beyond: written by the first pass.
    double* evenCos;
    double* evenSin;
    // Z(k) in frequency order, k = 0..M, Z(M) being Z(0) again.
    double* zRe;
    double* zIm;
    double* resultRe;
    double* resultIm;
    double* magnitude;
    int n;     // M, the length of the complex transform
    int count; // N, the batch
};

} // namespace zentrova::analysis
