#pragma once
// Two or four doubles side by side, for the engine's inner loops. Each lane does
// exactly the arithmetic of the one-at-a-time steps (no fused multiply-add), so the
// results are the same whichever width runs.

#include <cstdint>
#include <cstring>

namespace zentrova::analysis {

template <int W> struct Lanes;

template <> struct Lanes<2> {
    typedef double Real __attribute__((vector_size(16)));
    typedef std::int64_t Bits __attribute__((vector_size(16)));
    typedef std::int16_t Sample __attribute__((vector_size(4)));
};

template <> struct Lanes<4> {
    typedef double Real __attribute__((vector_size(32)));
    typedef std::int64_t Bits __attribute__((vector_size(32)));
    typedef std::int16_t Sample __attribute__((vector_size(8)));
};

template <int W> using Vec = typename Lanes<W>::Real;

template <int W> [[gnu::always_inline]] inline Vec<W> load(const double* p) {
    Vec<W> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <int W> [[gnu::always_inline]] inline void store(double* p, Vec<W> v) {
    std::memcpy(p, &v, sizeof v);
}

template <int W> [[gnu::always_inline]] inline Vec<W> splat(double x) {
    return Vec<W>{} + x;
}

// W samples as doubles.
template <int W> [[gnu::always_inline]] inline Vec<W> loadSamples(const std::int16_t* p) {
    typename Lanes<W>::Sample s;
    std::memcpy(&s, p, sizeof s);
    return __builtin_convertvector(s, Vec<W>);
}

// Entries first, first + step, ... of a table.
template <int W>
[[gnu::always_inline]] inline Vec<W> gather(const double* table, int first, int step) {
    if constexpr (W == 2) {
        return Vec<W>{table[first], table[first + step]};
    } else {
        return Vec<W>{table[first], table[first + step], table[first + 2 * step],
                      table[first + 3 * step]};
    }
}

// The absolute value of each lane: the sign bit cleared, as std::abs does.
template <int W> [[gnu::always_inline]] inline Vec<W> abs(Vec<W> v) {
    using Bits = typename Lanes<W>::Bits;
    return (Vec<W>)((Bits)v & (Bits{} + INT64_MAX));
}

template <int W> [[gnu::always_inline]] inline Vec<W> min(Vec<W> a, Vec<W> b) {
    return a < b ? a : b;
}

template <int W> [[gnu::always_inline]] inline Vec<W> max(Vec<W> a, Vec<W> b) {
    return a > b ? a : b;
}

} // namespace zentrova::analysis
