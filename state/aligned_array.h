#pragma once
// A fixed array of the state record whose element `Aligned` starts on a cache line,
// so that the analysis engine reads and writes its 1-based arrays from element 1 in
// whole cache lines.

#include <algorithm>
#include <cstddef>

namespace zentrova::state {

template <class T, std::size_t N, std::size_t Aligned> class AlignedArray {
public:
    static constexpr std::size_t kLine = 64;
    static_assert(kLine % sizeof(T) == 0, "elements must tile a cache line");
    static constexpr std::size_t kPerLine = kLine / sizeof(T);
    // Elements before index 0 so that element `Aligned` lands on a line boundary.
    static constexpr std::size_t kLead = (kPerLine - Aligned % kPerLine) % kPerLine;

    constexpr std::size_t size() const { return N; }
    T& operator[](std::size_t i) { return store_[kLead + i]; }
    const T& operator[](std::size_t i) const { return store_[kLead + i]; }
    T* data() { return store_ + kLead; }
    const T* data() const { return store_ + kLead; }
    T* begin() { return data(); }
    T* end() { return data() + N; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + N; }
    void fill(const T& v) { std::fill(begin(), end(), v); }

private:
    alignas(kLine) T store_[kLead + N]{};
};

} // namespace zentrova::state
