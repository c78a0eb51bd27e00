#include "tests/analysis/engine_fixture.h"

#include <cmath>
#include <numbers>
#include <random>

#include "analysis/engine.h"

namespace zentrova::analysis::testing {

std::unique_ptr<state::ZentrovaModule1> startRecord(int n) {
    auto m = std::make_unique<state::ZentrovaModule1>();
    m->TwoPi = 6.283185;
    m->SampleCount = static_cast<state::Int16>(n);
    m->LastIndex = static_cast<state::Int16>(n - 1);
    m->Rounds = static_cast<state::Int16>(std::lround(std::log(n) / std::log(2.0)));
    m->ClipLevel = 3465;
    m->NormalScaling = 1;
    buildFactorTables(*m);
    return m;
}

Batch constantBatch(int n, int value) {
    return Batch(n, static_cast<std::int16_t>(value));
}

Batch sineBatch(int n, int frequencyIndex) {
    Batch b(n);
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * frequencyIndex * k / n;
        b[k] = static_cast<std::int16_t>(std::nearbyint(127.5 + 127.5 * std::sin(angle)));
    }
    return b;
}

Batch squareBatch(int n, int period) {
    Batch b(n);
    for (int k = 0; k < n; ++k) {
        b[k] = (k % period) < period / 2 ? 0 : 255;
    }
    return b;
}

Batch randomBatch(int n, unsigned seed, int lo, int hi) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> value(lo, hi);
    Batch b(n);
    for (auto& s : b) {
        s = static_cast<std::int16_t>(value(gen));
    }
    return b;
}

void loadBatch(state::ZentrovaModule1& m, const Batch& batch) {
    for (std::size_t k = 0; k < batch.size(); ++k) {
        m.Samples[k + 1] = batch[k];
    }
}

int bitReversed(int x, int bits) {
    int r = 0;
    for (int b = 0; b < bits; ++b) {
        r |= ((x >> b) & 1) << (bits - 1 - b);
    }
    return r;
}

} // namespace zentrova::analysis::testing
