// A run of the engine works in the shared arrays only: no memory is taken per run.
// This test binary counts every allocation through a replaced operator new.

#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "tests/analysis/engine_fixture.h"

namespace {

std::atomic<long> allocations{0};

} // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// Over-aligned types (the engine's cache-line aligned arrays among them) come
// through the aligned form.
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace zentrova::analysis::testing {
namespace {

TEST(EngineAllocation, runsWithoutTakingMemory) {
    for (state::Flag normal : {1, 0}) {
        SCOPED_TRACE(normal);
        auto m = startRecord();
        m->NormalScaling = normal;
        loadBatch(*m, randomBatch(1024, 21));
        runEngine(*m); // anything set up once happens here

        const long before = allocations.load();
        for (int run = 0; run < 10; ++run) {
            runEngine(*m);
        }
        EXPECT_EQ(allocations.load() - before, 0);
    }
}

} // namespace
} // namespace zentrova::analysis::testing
