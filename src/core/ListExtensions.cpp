#include "core/ListExtensions.h"

#include <chrono>

#include "platform/core/Engine.h"

namespace {

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::mt19937& Generator() {
    static std::mt19937 generator(ClockSeed());
    return generator;
}

// Every run draws from a freshly seeded generator.
const bool s_reseedEachRun = [] {
    engine::Engine::OnRunReset([] { Generator().seed(ClockSeed()); });
    return true;
}();

}  // namespace

void ListExtensions::SetSeed(uint32_t seed) { Generator().seed(seed); }

int ListExtensions::Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Generator()); }

void ListExtensions::ThrowNoList() { throw std::invalid_argument("Value cannot be null. (Parameter 'list')"); }
