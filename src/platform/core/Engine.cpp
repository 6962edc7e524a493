/*
 * Drives one run of the program: an Engine resets the shared run state, builds its own instance of
 * each registered system, then moves time forward and calls scripts, coroutines and systems in a
 * fixed order on each Step. Time is updated before the first callback of a frame, while queued
 * destruction and scene switches wait until its end. The factory and reset lists outlive the
 * engine, so the next one starts from the same setup.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Application.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {

namespace {

// A long stall (a breakpoint, a slow load) must not turn into a burst of physics steps.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

Engine* s_current = nullptr;

// Built on first use, so static initialisers in other source files can register whatever order
// they run in.
std::vector<std::pair<int, Engine::SystemFactory>>& Factories() {
    static std::vector<std::pair<int, Engine::SystemFactory>> factories;
    return factories;
}

std::vector<std::function<void()>>& RunResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void ResetRunState() {
    Time::Reset();
    Lifecycle::Reset();
    CoroutineScheduler::Reset();
    SceneManager::Reset();
    Application::Reset();
    for (auto& reset : RunResets()) reset();
}

}  // namespace

void Engine::RegisterSystem(int order, SystemFactory factory) {
    auto& f = Factories();
    f.emplace_back(order, std::move(factory));
    // Stable, so systems of equal order keep their registration order.
    std::stable_sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Engine::OnRunReset(std::function<void()> reset) { RunResets().push_back(std::move(reset)); }

Engine* Engine::current() { return s_current; }

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    if (s_current) Debug::LogError("A second engine was created while one is running");
    s_current = this;
    ResetRunState();
    Resources::SetAssetRoot(_options.assetRoot);
    if (!_options.storePath.empty()) PlayerPrefs::Open(_options.storePath);
    Screen::SetSize(_options.screenWidth, _options.screenHeight);
    int seed = _options.seed >= 0
                   ? _options.seed
                   : static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    Random::InitState(seed);
    // Comes last so that factories run with the run state reset, the screen sized, the random
    // state seeded and current() set.
    for (auto& [order, factory] : Factories()) _systems.push_back(factory());
}

Engine::~Engine() {
    // Shutting down unloads everything: systems hear it as they hear a scene unload.
    for (auto& s : _systems) s->BeforeSceneUnload();
    // Objects go while the systems still exist, since destruction may still need them.
    ObjectRegistry::DestroyAll();
    CoroutineScheduler::Reset();
    Lifecycle::Reset();
    _systems.clear();
    PlayerPrefs::Close();
    ResetRunState();
    // A newer engine may have taken over the pointer and must keep it.
    if (s_current == this) s_current = nullptr;
}

bool Engine::Start(int sceneIndex) { return SceneManager::LoadSceneNow(sceneIndex); }

void Engine::Step(float dt) {
    Time::State& t = Time::state();
    // A dt of 2 advances unscaledTime by only 1/3 and a negative dt by 0, while realtime takes dt
    // as given.
    float unscaled = std::clamp(dt, 0.0f, kMaximumDeltaTime);
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaled;
    t.realtime += dt;

    for (auto& s : _systems) s->BeginFrame();
    Lifecycle::RunStarts();

    // Fixed steps catch game time up in steps of fixedDeltaTime.
    _fixedAccumulator += t.deltaTime;
    // With a fixedDeltaTime of 0.02, frames of 1/60 s run 0, 1 and 1 steps: 0.0167 is too short,
    // 0.0333 leaves 0.0133, and 0.03 leaves 0.01. The tolerance keeps rounding from delaying a
    // step that is due.
    while (_fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        _fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        Lifecycle::RunFixedUpdate();
        for (auto& s : _systems) s->FixedStep(t.fixedDeltaTime);
        CoroutineScheduler::ResumeFixed();
        t.inFixedStep = false;
    }

    Lifecycle::RunStarts();
    Lifecycle::RunUpdate();
    CoroutineScheduler::ResumeFrame();
    for (auto& s : _systems) s->AfterUpdate();
    Lifecycle::RunLateUpdate();
    for (auto& s : _systems) s->AfterLateUpdate();
    for (auto& s : _systems) s->Render();
    Lifecycle::RunGUI();
    CoroutineScheduler::ResumeEndOfFrame();
    for (auto& s : _systems) s->EndFrame();
    ObjectRegistry::ProcessDestroys(t.time);
    SceneManager::ProcessPendingLoad();
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step(_options.frameTime);
}

void Engine::StepSeconds(float seconds) {
    // Rounds to the nearest frame: at 1/60 s, 0.1 gives 6, while 0.001 gives 0 and is raised to 1.
    int frames = static_cast<int>(seconds / _options.frameTime + 0.5f);
    StepFrames(std::max(frames, 1));
}

}  // namespace engine
