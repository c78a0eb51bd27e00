#pragma once
// Records set up as the start-up leaves them, and the batches the engine tests feed.

#include <cstdint>
#include <memory>
#include <vector>

#include "state/zentrova_module1.h"

namespace zentrova::analysis::testing {

// A record with the analysis constants of the start-up for N samples (1024 unless
// given), normal scaling, ClipLevel 3465 and the factor tables built.
std::unique_ptr<state::ZentrovaModule1> startRecord(int n = 1024);

// Batches of n samples, entry 0 going to Samples(1).
using Batch = std::vector<std::int16_t>;
Batch constantBatch(int n, int value);
// 127.5 + 127.5 sin(2 pi f k / n), rounded to the nearest integer, halves to even.
Batch sineBatch(int n, int frequencyIndex);
// 0 for the first half of each period, 255 for the second.
Batch squareBatch(int n, int period);
// Uniform in lo..hi, the same for the same seed.
Batch randomBatch(int n, unsigned seed, int lo = 0, int hi = 255);

void loadBatch(state::ZentrovaModule1& m, const Batch& batch);

// The largest |Re| + |Im| over positions 1..n: the largest magnitude of the
// transform, which the clipping of amplified mode leaves alone.
double largestOfTransform(const state::ZentrovaModule1& m, int n);

// The engine's tolerance: every Re, Im and Magnitude value of `got` (positions
// 1..n) lies within a millionth of the largest magnitude of the transform in
// `want`, the plain steps' results for the same batch. With `sameBits`, every value must be the same
// double, down to the sign of a zero.
void expectWithinEngineTolerance(const state::ZentrovaModule1& got,
                                 const state::ZentrovaModule1& want, int n);
void expectSameBits(const state::ZentrovaModule1& got, const state::ZentrovaModule1& want, int n);

// x with its lowest `bits` bits in reverse order.
int bitReversed(int x, int bits);

} // namespace zentrova::analysis::testing
