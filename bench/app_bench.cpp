// The game's frame: a headless frame of a level-sized scene, and a frame drawn at 1280x720
// through the OpenGL renderer (Mesa's software renderer on machines without a GPU).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runner/PlatformStart.h"
#include "platform/runner/RunSession.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlFunctions.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/TextLayout.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

constexpr int kBoxesPerSide = 10;

// A grey-box level: a floor and a grid of boxes with colliders, every tenth one a resting
// rigid body.
void BuildBoxScene() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetLocalScale({40, 0.2f, 40});
    floor->AddComponent<BoxCollider>();
    for (int i = 0; i < kBoxesPerSide; ++i)
        for (int j = 0; j < kBoxesPerSide; ++j) {
            GameObject* box = GameObject::Create("Box");
            box->transform()->SetLocalPosition({i * 2.0f - 9.0f, 0.6f, j * 2.0f});
            box->AddComponent<BoxCollider>();
            if ((i + j) % 10 == 0) box->AddComponent<Rigidbody>();
        }
}

void BM_HeadlessFrameOfABoxLevel(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    RunnerOptions options;
    options.headless = true;
    options.seed = 1;
    options.frames = -1;
    // The level is registered once the engine exists, just before the first scene loads.
    onPlatformStart = [](bool) { SceneManager::RegisterScene(0, "Boxes", BuildBoxScene); };
    RunSession session;
    std::string error;
    if (!session.Begin(options, true, false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    onPlatformStart = nullptr;
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfABoxLevel)->Unit(benchmark::kMicrosecond);

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void BM_RenderedFrame1280x720(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1)");
        return;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || !gl::LoadFunctions()) {
        state.SkipWithError("no OpenGL 3.3 context");
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_GL_SetSwapInterval(0);
    {
        auto renderer = std::make_unique<GlRenderer>();
        std::string error;
        if (!renderer->Init(error)) {
            state.SkipWithError(error.c_str());
        } else {
            FontLibrary fonts;
            GlEnvironment env;
            env.fog = true;
            env.fogMode = GlFogMode::Linear;
            env.fogEnd = 40.0f;
            env.sky = true;
            std::vector<GlLight> lights;
            GlLight sun;
            sun.direction = Vector3(0.3f, -1, 0.5f);
            sun.intensity = 0.6f;
            lights.push_back(sun);
            for (int i = 0; i < 4; ++i) {
                GlLight point;
                point.type = GlLight::Type::Point;
                point.position = Vector3(i * 5.0f - 7.5f, 2.0f, 8.0f);
                point.range = 8.0f;
                lights.push_back(point);
            }
            GlCameraView view = GlCameraView::Make({0, 3, -8}, Quaternion::Euler(15, 0, 0), 60, 1280.0f / 720.0f, 0.3f, 200);
            view.clear = GlCameraView::Clear::Sky;
            GlMaterial grey;
            grey.baseColor = Color(0.6f, 0.6f, 0.6f);
            GlMaterial outlined = grey;
            outlined.thickness = 0.03f;
            TextStyle style;
            style.fontSize = 32;
            TextLayoutResult label = TextLayout::Layout("<b>Dead Line</b>  New Game  Continue", style, {0, 0}, fonts);
            for (auto _ : state) {
                renderer->BeginFrame(1280, 720);
                renderer->BeginCamera(view, env, lights);
                renderer->DrawMesh(renderer->cube(), Matrix4x4::TRS({0, -0.1f, 10}, Quaternion::identity(), {40, 0.2f, 40}), grey);
                for (int i = 0; i < kBoxesPerSide; ++i)
                    for (int j = 0; j < kBoxesPerSide; ++j)
                        renderer->DrawMesh(renderer->cube(),
                                           Matrix4x4::TRS({i * 2.0f - 9.0f, 0.5f, j * 2.0f}, Quaternion::identity(), Vector3::one()),
                                           (i + j) % 10 == 0 ? outlined : grey);
                renderer->ui().Begin(1280, 720);
                renderer->ui().Text(label, {40, 680});
                renderer->ui().End();
                SDL_GL_SwapWindow(window);
                gl::glFinish();
            }
            state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_RenderedFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
