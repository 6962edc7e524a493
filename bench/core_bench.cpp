// One frame of the engine with 1,000 updating behaviours and 100 running sequences.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

// The unit of work for both benchmarks: each Update does one multiply-add and one rotation write.
// With a delta time of 1/60 s the angle grows by 90 / 60 = 1.5 degrees, and it is never wrapped at
// 360.
class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override {
        angle += 90.0f * Time::deltaTime();
        transform()->SetLocalRotation(Quaternion::Euler(0, angle, 0));
    }
};

class Blinker : public Behaviour {
public:
    int blinks = 0;
    // Never returns, so every started sequence stays live for the whole run. Each round counts one
    // blink, then suspends twice, first on a timer and then until the next frame, so both kinds of
    // wait are exercised.
    Coroutine Run() {
        while (true) {
            ++blinks;
            co_await WaitForSeconds(0.1f);
            co_await NextFrame{};
        }
    }
};

void BM_FrameWithBehavioursAndCoroutines(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    EngineOptions options;
    options.seed = 1;
    // Google Benchmark may call this function several times while it settles on an iteration
    // count, so each call builds its own engine and scene from scratch.
    Engine engine(options);
    SceneManager::RegisterScene(0, "Bench", [] {});
    engine.Start(0);
    for (int i = 0; i < 1000; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 100; ++i) {
        auto* b = GameObject::Create("Blinker")->AddComponent<Blinker>();
        b->StartCoroutine(b->Run());
    }
    engine.StepFrames(120);  // past the first frames' one-off work

    // The counter is read as a difference, so this baseline must come after the set-up and warm-up
    // to keep their allocations out of the figure.
    const long long allocationsBefore = alloccount::Allocations();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(alloccount::Allocations() - allocationsBefore) / static_cast<double>(frames));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithBehavioursAndCoroutines)->Unit(benchmark::kMicrosecond);

// The engine's frame of 1,000 spinners beside a bare loop that calls the same spinners' Update
// through a Behaviour pointer, timed in turns: what dispatch, lifecycle and the rest of the
// frame add to the behaviours' own work.
void BM_FrameBesideBareVirtualLoop(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    EngineOptions options;
    options.seed = 1;
    Engine engine(options);
    SceneManager::RegisterScene(0, "Bench", [] {});
    engine.Start(0);
    std::vector<Behaviour*> spinners;
    for (int i = 0; i < 1000; ++i) spinners.push_back(GameObject::Create("Spinner")->AddComponent<Spinner>());
    engine.StepFrames(120);

    using Clock = std::chrono::steady_clock;
    // The braces matter: a default-initialized duration would hold an indeterminate value.
    Clock::duration engineTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Step(1.0f / 60.0f);
        const auto t1 = Clock::now();
        // Runs outside the engine's step, so each spinner turns a second time per iteration. The
        // benchmark's own reported time covers both parts; only the counters below separate them.
        for (Behaviour* b : spinners) b->Update();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / frames;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / frames;
    state.counters["engine_us"] = engineUs;
    state.counters["bare_us"] = bareUs;
    // For example, 50 us in the engine against 20 us bare gives 2.5.
    state.counters["ratio"] = engineUs / bareUs;
}
BENCHMARK(BM_FrameBesideBareVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
