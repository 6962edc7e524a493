// 1,000 running tweens driven through one frame of the tween system.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

using namespace engine;

namespace {

constexpr int kTweens = 1000;

struct Bench {
    Engine engine;
    explicit Bench(EngineOptions o) : engine(o) {}
};

// Runs as the argument of each Engine constructor below, so echo is off and the preferences are
// reset before the engine exists. The fixed seed gives each run the same starting state for random
// numbers.
EngineOptions Options() {
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    EngineOptions o;
    o.seed = 1;
    return o;
}

// Forever-looping tweens never finish, so every iteration moves all of them.
void Run(benchmark::State& state, Engine& engine) {
    // Callers must have created their tweens by now: these two whole frames run outside the timed
    // loop, which then calls the tween system alone, with no engine step in between.
    engine.StepFrames(2);
    TweenSystem* system = engine.system<TweenSystem>();
    for (auto _ : state) system->AfterUpdate();
    // One iteration counts as 1,000 items, so the reported rate is tweens per second, not frames.
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["active"] = Tween::TotalActive();
}

void BM_TweenPlainFloats(benchmark::State& state) {
    Engine engine(Options());
    SceneManager::RegisterScene(0, "Bench", [] {});
    engine.Start(0);
    // Sized once and never grown, because the lambdas below keep raw pointers to its elements and
    // a reallocation would leave them dangling.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Durations run from 1.0 s to 1.999 s, so the loops turn round at different times instead
        // of all in one frame.
        Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Run(state, engine);
}
BENCHMARK(BM_TweenPlainFloats)->Unit(benchmark::kMicrosecond);

void BM_TweenTransforms(benchmark::State& state) {
    Engine engine(Options());
    SceneManager::RegisterScene(0, "Bench", [] {});
    engine.Start(0);
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = GameObject::Create("Box")->transform();
        float d = 1.0f + 0.001f * i;
        // The remainder splits the 1,000 tweens into 250 of each kind, interleaved in creation
        // order.
        switch (i % 4) {
            case 0: Tween::Move(t, {5, 0, 0}, d).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tween::LocalMoveY(t, 3.0f, d).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
            case 2: Tween::LocalRotate(t, Vector3(0, 180, 0), d).SetEase(Ease::Linear).SetLoops(-1); break;
            default: Tween::Scale(t, 2.0f, d).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
        }
    }
    Run(state, engine);
}
BENCHMARK(BM_TweenTransforms)->Unit(benchmark::kMicrosecond);

void BM_TweenTransformsUnderParents(benchmark::State& state) {
    Engine engine(Options());
    SceneManager::RegisterScene(0, "Bench", [] {});
    engine.Start(0);
    Transform* root = GameObject::Create("Root")->transform();
    // Keeps world and local positions apart: under this unrotated root, world (5, 0, 0) is local
    // (4, -2, -3).
    root->SetPosition({1, 2, 3});
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = GameObject::Create("Box", root)->transform();
        Tween::Move(t, {5, 0, 0}, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    }
    Run(state, engine);
}
BENCHMARK(BM_TweenTransformsUnderParents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
