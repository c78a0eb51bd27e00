#pragma once
// Two, four or eight doubles side by side, for the engine's inner loops.

#include <cstdint>
#include <cstring>
#include <utility>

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
    typedef std::uint16_t SampleBits __attribute__((vector_size(8)));
};

template <> struct Lanes<8> {
    typedef double Real __attribute__((vector_size(64)));
    typedef std::int64_t Bits __attribute__((vector_size(64)));
    typedef std::int16_t Sample __attribute__((vector_size(16)));
    typedef std::uint16_t SampleBits __attribute__((vector_size(16)));
};

template <int W> using Vec = typename Lanes<W>::Real;

// GCC's shuffles of one or two vectors by a vector of lane numbers. clang, which only
// the fuzzing build uses, has no such builtin: there the lanes are picked one by one.
#if defined(__clang__)
template <class V, class M> inline V laneShuffle(V a, M pick) {
    constexpr int n = sizeof(V) / sizeof(a[0]);
    V out{};
    for (int i = 0; i < n; ++i) {
        out[i] = a[pick[i] % n];
    }
    return out;
}
template <class V, class M> inline V laneShuffle(V a, V b, M pick) {
    constexpr int n = sizeof(V) / sizeof(a[0]);
    V out{};
    for (int i = 0; i < n; ++i) {
        const int k = static_cast<int>(pick[i] % (2 * n));
        out[i] = k < n ? a[k] : b[k - n];
    }
    return out;
}
#else
template <class V, class M> [[gnu::always_inline]] inline V laneShuffle(V a, M pick) {
    return __builtin_shuffle(a, pick);
}
template <class V, class M> [[gnu::always_inline]] inline V laneShuffle(V a, V b, M pick) {
    return __builtin_shuffle(a, b, pick);
}
#endif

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

// Two pairs side by side: p[0], p[1], q[0], q[1].
[[gnu::always_inline]] inline Vec<4> loadPairs(const double* p, const double* q) {
    return __builtin_shufflevector(load<2>(p), load<2>(q), 0, 1, 2, 3);
}

// Lanes 0, 1 to p and lanes 2, 3 to q.
[[gnu::always_inline]] inline void storePairs(double* p, double* q, Vec<4> v) {
    std::memcpy(p, &v, 2 * sizeof(double));
    std::memcpy(q, reinterpret_cast<const char*>(&v) + 2 * sizeof(double), 2 * sizeof(double));
}

// W samples as doubles.
template <int W> [[gnu::always_inline]] inline Vec<W> loadSamples(const std::int16_t* p) {
    typename Lanes<W>::Sample s;
    std::memcpy(&s, p, sizeof s);
    if constexpr (W == 2) {
        return __builtin_convertvector(s, Vec<W>);
    } else {
        // 2^52 + (s + 32768) is exact in a double's bits: widen the 16 bits (offset
        // by flipping the sign bit) into the mantissa of 2^52, then take away
        // 2^52 + 32768. The result is s exactly, with one shuffle instead of the
        // compiler's piecewise conversion.
        using SampleBits = typename Lanes<W>::SampleBits;
        using Bits = typename Lanes<W>::Bits;
        const SampleBits offset = (SampleBits)s ^ 0x8000;
        const Bits bits = __builtin_convertvector(offset, Bits) | 0x4330000000000000;
        return (Vec<W>)bits - 4503599627403264.0; // 2^52 + 32768
    }
}

// Entries first, first + step, ... of a table. Eight lanes take steps 1, 2 and 4 from
// whole loads, which read up to three entries beyond the last one used.
template <int W>
[[gnu::always_inline]] inline Vec<W> gather(const double* table, int first, int step) {
    if constexpr (W == 2) {
        return Vec<W>{table[first], table[first + step]};
    } else if constexpr (W == 4) {
        return Vec<W>{table[first], table[first + step], table[first + 2 * step],
                      table[first + 3 * step]};
    } else {
        if (step == 1) {
            return load<8>(table + first);
        }
        if (step == 2) {
            typedef typename Lanes<8>::Bits Pick;
            return laneShuffle(load<8>(table + first), load<8>(table + first + 8),
                               Pick{0, 2, 4, 6, 8, 10, 12, 14});
        }
        if (step == 4) {
            // From four whole loads (up to entry first + 31): fewer operations than
            // eight single ones.
            typedef typename Lanes<8>::Bits Pick;
            const Vec<8> low = laneShuffle(load<8>(table + first), load<8>(table + first + 8),
                                           Pick{0, 4, 8, 12, 0, 4, 8, 12});
            const Vec<8> high =
                laneShuffle(load<8>(table + first + 16), load<8>(table + first + 24),
                            Pick{0, 4, 8, 12, 0, 4, 8, 12});
            return laneShuffle(low, high, Pick{0, 1, 2, 3, 8, 9, 10, 11});
        }
        return Vec<W>{table[first],
                      table[first + step],
                      table[first + 2 * step],
                      table[first + 3 * step],
                      table[first + 4 * step],
                      table[first + 5 * step],
                      table[first + 6 * step],
                      table[first + 7 * step]};
    }
}

// Lanes First, First + 2, ... of a followed by those of b (First is 0 or 1).
template <int W, int First, int... I>
[[gnu::always_inline]] inline Vec<W> everySecondLane(Vec<W> a, Vec<W> b,
                                                     std::integer_sequence<int, I...>) {
    typedef typename Lanes<W>::Bits Pick;
    return laneShuffle(a, b, Pick{(First + 2 * I)...});
}
template <int W, int First>
[[gnu::always_inline]] inline Vec<W> everySecondLane(Vec<W> a, Vec<W> b) {
    return everySecondLane<W, First>(a, b, std::make_integer_sequence<int, W>{});
}

// Entries first, first + 2, ... of a table, from whole loads (which read one entry
// beyond the last one used).
template <int W> [[gnu::always_inline]] inline Vec<W> gatherEven(const double* table, int first) {
    return everySecondLane<W, 0>(load<W>(table + first), load<W>(table + first + W));
}

// a + b, on the fused multiply-add unit for eight lanes (code compiled for
// AVX-512): b * 1 + a is the sum exactly. The pair operation has more sums than
// products, and this moves one of them onto the units that would otherwise wait.
// The instruction is written out: this template is compiled for no particular
// instruction set, so GCC's own FMA builtins are not declared in it.
template <int W> [[gnu::always_inline]] inline Vec<W> sumOnFusedUnit(Vec<W> a, Vec<W> b) {
#if defined(__x86_64__) && !defined(__clang__)
    if constexpr (W == 8) {
        static constexpr Vec<W> one = Vec<W>{} + 1.0;
        asm("vfmadd231pd %2, %1, %0" : "+v"(a) : "v"(b), "vm"(one));
        return a;
    }
#endif
    return a + b;
}

// The absolute value of each lane: the sign bit cleared, as std::abs does.
template <int W> [[gnu::always_inline]] inline Vec<W> abs(Vec<W> v) {
    using Bits = typename Lanes<W>::Bits;
    return (Vec<W>)((Bits)v & (Bits{} + INT64_MAX));
}

} // namespace zentrova::analysis
