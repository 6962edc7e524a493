#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A service that takes part in the frame (physics, tweens, audio, input, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}            // first thing each frame (input devices)
    virtual void FixedStep(float dt) { (void)dt; }  // after FixedUpdate (physics and contacts)
    virtual void AfterUpdate() {}           // after Update and the sequences (tweens)
    virtual void AfterLateUpdate() {}       // after LateUpdate (animation, audio)
    virtual void Render() {}                // draw the frame
    virtual void EndFrame() {}              // before destruction and scene switch
    virtual void BeforeSceneUnload() {}
    virtual void AfterSceneLoad() {}
};

struct EngineOptions {
    bool headless = true;
    std::string assetRoot;      // empty: the build's asset folder
    std::string storePath;      // empty: the user's data folder (or DEADLINE_STORE)
    int seed = -1;              // -1: seeded from the clock
    int screenWidth = 1280;
    int screenHeight = 720;
    float frameTime = 1.0f / 60.0f;  // used by StepFrames and StepSeconds
    bool touchscreen = false;
};

// The engine: owns the loop. One at a time; tests make one per test.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    const EngineOptions& options() const { return _options; }

    // Loads the first scene; false with the message logged when it cannot be built.
    bool Start(int sceneIndex);
    // Runs one frame of `dt` seconds of real time.
    void Step(float dt);
    void StepFrames(int count);
    void StepSeconds(float seconds);

    // Systems register a factory once; each engine makes its own instances, in order.
    using SystemFactory = std::function<std::unique_ptr<EngineSystem>()>;
    static void RegisterSystem(int order, SystemFactory factory);
    template <class T>
    T* system() const {
        for (const auto& s : _systems)
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return _systems; }

    // Statics of the game that live for one run of the program register a reset here.
    static void OnRunReset(std::function<void()> reset);

private:
    EngineOptions _options;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    double _fixedAccumulator = 0.0;
};

// A value that lives for one run of the program and is reset for the next (tests).
template <class T>
class RunStatic {
public:
    explicit RunStatic(T initial = T{}) : value(initial), _initial(initial) {
        Engine::OnRunReset([this] { value = _initial; });
    }
    T value;

private:
    T _initial;
};

}  // namespace engine

// Registers an engine system type; each engine creates one.
#define ENGINE_REGISTER_SYSTEM(T, order)                                                                      \
    static const bool ENGINE_CONCAT(engine_system_, __LINE__) = [] {                                          \
        ::engine::Engine::RegisterSystem(order, [] { return std::unique_ptr<::engine::EngineSystem>(new T()); }); \
        return true;                                                                                          \
    }()
#ifndef ENGINE_CONCAT
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#endif
