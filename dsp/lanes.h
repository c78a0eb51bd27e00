#pragma once
// Four doubles side by side, for the loops the measurements and the transforms run over
// a batch: one AVX2 register where the processor has them (in a function built with
// [[gnu::target_clones("avx2", "default")]]), two SSE2 registers otherwise. Lanes stay
// inside such a function and what it inlines, so that its processor-specific copies never
// pass them between functions: the helpers here are always inlined.
//
// Example:
//     Lanes v;
//     load(v, &x[k]);
//     total += v * v;
//     ... sumOf(total)

#include <cstddef>

namespace zentrova::dsp {

using Lanes = double __attribute__((vector_size(32)));
inline constexpr std::size_t kLanes = 4;

[[gnu::always_inline]] inline void load(Lanes& v, const double* p) {
    __builtin_memcpy(&v, p, sizeof v);
}

[[gnu::always_inline]] inline void store(double* p, const Lanes& v) {
    __builtin_memcpy(p, &v, sizeof v);
}

[[gnu::always_inline]] inline double sumOf(const Lanes& v) {
    return (v[0] + v[1]) + (v[2] + v[3]);
}

} // namespace zentrova::dsp
