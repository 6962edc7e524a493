#include "core/ListExtensions.h"

#include <chrono>

#include "platform/core/Engine.h"

namespace {

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool s_seedPending = true;

// A run with a fixed seed (the runner's --seed) shuffles the same way every time; otherwise the
// clock seeds it. The engine's seed is only known once the engine is built, after its run reset.
std::mt19937& Generator() {
    static std::mt19937 generator(ClockSeed());
    if (s_seedPending) {
        s_seedPending = false;
        engine::Engine* engine = engine::Engine::current();
        int seed = engine ? engine->options().seed : -1;
        generator.seed(seed >= 0 ? static_cast<uint32_t>(seed) : ClockSeed());
    }
    return generator;
}

// Every run draws from a freshly seeded generator.
const bool s_reseedEachRun = [] {
    engine::Engine::OnRunReset([] { s_seedPending = true; });
    return true;
}();

}  // namespace

void ListExtensions::SetSeed(uint32_t seed) {
    s_seedPending = false;
    Generator().seed(seed);
}

int ListExtensions::Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Generator()); }

void ListExtensions::ThrowNoList() { throw std::invalid_argument("Value cannot be null. (Parameter 'list')"); }
