// The game's frame: a headless frame of a level-sized scene, and a frame drawn at 1280x720
// through the OpenGL renderer (Mesa's software renderer on machines without a GPU).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runner/PlatformStart.h"
#include "platform/runner/RunSession.h"
#include "platform/runner/RunnerOptions.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlFunctions.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

constexpr int kBoxesPerSide = 10;

// A grey-box level: a lit floor and a grid of boxes with colliders (every tenth one a resting
// rigid body with an outlined material), a camera, a sun, four lamps, fog and a 3D label.
void BuildBoxScene() {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogEndDistance(40.0f);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition({0, 3, -8});
    camera->transform()->SetRotation(Quaternion::Euler(15, 0, 0));
    camera->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
    Light* sunLight = sun->AddComponent<Light>();
    sunLight->type = LightType::Directional;
    sunLight->intensity = 0.6f;
    for (int i = 0; i < 4; ++i) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform()->SetPosition({i * 5.0f - 7.5f, 2.0f, 8.0f});
        lamp->AddComponent<Light>()->range = 8.0f;
    }
    Material* grey = Material::Create("Lit", "Grey");
    grey->SetColor(Color(0.6f, 0.6f, 0.6f));
    Material* outlined = Material::Create("Outline", "Outlined");
    outlined->SetFloat("_Thickness", 0.03f);
    GameObject* floor = Primitive::Create(PrimitiveType::Cube, "Floor");
    floor->transform()->SetLocalPosition({0, -0.1f, 10});
    floor->transform()->SetLocalScale({40, 0.2f, 40});
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(grey);
    floor->AddComponent<BoxCollider>();
    for (int i = 0; i < kBoxesPerSide; ++i)
        for (int j = 0; j < kBoxesPerSide; ++j) {
            GameObject* box = Primitive::Create(PrimitiveType::Cube, "Box");
            box->transform()->SetLocalPosition({i * 2.0f - 9.0f, 0.6f, j * 2.0f});
            box->AddComponent<BoxCollider>();
            const bool special = (i + j) % 10 == 0;
            box->GetComponent<MeshRenderer>()->SetSharedMaterial(special ? outlined : grey);
            if (special) box->AddComponent<Rigidbody>();
        }
    GameObject* label = GameObject::Create("Title");
    label->transform()->SetPosition({0, 2.5f, 4});
    TextMesh* text = label->AddComponent<TextMesh>();
    text->text = "<b>Dead Line</b>";
    text->fontSize = 48;
    text->characterSize = 0.1f;
    text->anchor = TextAnchor::MiddleCenter;
}

// Starts a headless run of the box level; false with the reason.
bool StartBoxLevel(RunSession& session, std::string& error) {
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    RunnerOptions options;
    options.headless = true;
    options.seed = 1;
    // The level is registered once the engine exists, just before the first scene loads.
    onPlatformStart = [](bool) { SceneManager::RegisterScene(0, "Boxes", BuildBoxScene); };
    const bool ok = session.Begin(options, error);
    onPlatformStart = nullptr;
    return ok;
}

void BM_HeadlessFrameOfABoxLevel(benchmark::State& state) {
    RunSession session;
    std::string error;
    if (!StartBoxLevel(session, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfABoxLevel)->Unit(benchmark::kMicrosecond);

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// A 1280x720 window with an OpenGL 3.3 core context, without vsync; check ok().
struct BenchWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;

    BenchWindow() {
        if (!HasDisplay()) {
            error = "no display (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1)";
            return;
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context || !gl::LoadFunctions()) {
            error = "no OpenGL 3.3 context";
            return;
        }
        SDL_GL_SetSwapInterval(0);
    }
    ~BenchWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    bool ok() const { return error.empty(); }
};

// CPU seconds used so far by every thread of the process.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// llvmpipe's rasterizer threads, as the fps goal counts them.
double RasterizerThreads() {
    const char* n = std::getenv("LP_NUM_THREADS");
    return n && *n ? std::atof(n) : 0.0;
}

void BM_RenderedFrame1280x720(benchmark::State& state) {
    BenchWindow window;
    if (!window.ok()) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    {
        auto renderer = std::make_unique<GlRenderer>();
        FontLibrary fonts;
        SceneRenderer scene(*renderer, fonts);
        scene.SetSize(1280, 720);
        RunSession session;
        std::string error;
        if (!renderer->Init(error) || !StartBoxLevel(session, error)) {
            state.SkipWithError(error.c_str());
        } else {
            RenderSystem::current()->SetBackend(&scene);
            TextStyle style;
            style.fontSize = 24;
            for (auto _ : state) {
                session.Step(1.0f / 60.0f);
                renderer->ui().Begin(1280, 720);
                renderer->ui().Text(TextLayout::Layout("New Game   Continue   Settings", style, {0, 0}, fonts), {40, 680});
                renderer->ui().End();
                SDL_GL_SwapWindow(window.window);
                gl::glFinish();
            }
            state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            state.counters["draws"] = scene.draws();
            RenderSystem::current()->SetBackend(nullptr);
        }
    }
}
BENCHMARK(BM_RenderedFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shipped scene drawn as the game draws it, at 1280x720: the scene through its cameras, then
// its canvases, swapped and finished. The player stands at the spawn 1.5 s into the level
// (where the screenshots are taken). Goal: 60 fps with LP_NUM_THREADS=4 (the default here).
void BM_RenderedScene(benchmark::State& state) {
    BenchWindow window;
    if (!window.ok()) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    auto renderer = std::make_unique<GlRenderer>();
    FontLibrary fonts;
    SceneRenderer scene(*renderer, fonts);
    scene.SetSize(1280, 720);
    UiRenderer ui(renderer->ui(), fonts, scene);
    std::string error;
    if (!renderer->Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Debug::SetEcho(false);
    RunnerOptions options;
    options.headless = true;
    options.seed = 1;
    options.scene = static_cast<int>(state.range(0));
    RunSession session;
    if (!session.Begin(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderSystem::current()->SetBackend(&scene);
    auto frame = [&] {
        session.Step(1.0f / 60.0f);
        ui.Draw(1280, 720);
        SDL_GL_SwapWindow(window.window);
        gl::glFinish();
    };
    for (int i = 0; i < 90; ++i) frame();
    // Where the pixels go, from one counted frame (counting waits on the GPU, so not timed).
    renderer->SetCountSamples(true);
    frame();
    frame();
    renderer->SetCountSamples(false);
    frame();
    constexpr double kScreen = 1280.0 * 720.0;
    const auto perScreen = [&](GlRenderer::PassKind k) { return static_cast<double>(renderer->samples(k)) / kScreen; };
    state.counters["px_sky"] = perScreen(GlRenderer::PassKind::Sky);
    state.counters["px_opaque"] = perScreen(GlRenderer::PassKind::Opaque);
    state.counters["px_added"] = perScreen(GlRenderer::PassKind::Added);
    state.counters["px_transparent"] = perScreen(GlRenderer::PassKind::Transparent);
    state.counters["px_outline"] = perScreen(GlRenderer::PassKind::Outline);
    state.counters["px_lights"] = static_cast<double>(renderer->litSamples()) / kScreen;
    state.counters["added_passes"] = renderer->addedPasses();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) frame();
    // Every thread's time, the rasterizer's included: what a frame costs on a quiet machine.
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["goal_fps"] = 60;
    state.counters["lp_threads"] = RasterizerThreads();
    state.counters["draws"] = scene.draws();
    RenderSystem::current()->SetBackend(nullptr);
    session.End();
}
BENCHMARK(BM_RenderedScene)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Runs a program to its end; its peak resident memory in bytes, or -1 when it failed.
double PeakResidentBytes(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // Linux reports kilobytes
}

// The game's own resident memory: the game playing a scene in its window for 2 s, beside a bare
// SDL + OpenGL 3.3 context shown as long, each a program of its own, in the same run.
// Goal: the game's share (game minus bare) under 25 MB. Also beside the same context drawing one
// triangle through one shader (`shaded_MB`): what the driver takes for any shader at all.
void BM_ResidentMemory(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1)");
        return;
    }
    const std::string store = std::filesystem::temp_directory_path() / ("deadline-bench-" + std::to_string(getpid()) + ".db");
    double bare = 0, shaded = 0, game = 0;
    for (auto _ : state) {
        bare = PeakResidentBytes({BARE_GL_EXE, "2"});
        shaded = PeakResidentBytes({BARE_GL_EXE, "2", "shaded"});
        game = PeakResidentBytes(
            {DEADLINE_EXE, "--scene", std::to_string(state.range(0)), "--seconds", "2", "--store", store, "--seed", "1"});
    }
    std::error_code ec;
    std::filesystem::remove(store, ec);
    if (bare < 0 || shaded < 0 || game < 0) {
        state.SkipWithError("the game or the bare context did not run");
        return;
    }
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["bare_MB"] = bare / kMB;
    state.counters["game_MB"] = game / kMB;
    state.counters["share_MB"] = (game - bare) / kMB;
    state.counters["shaded_MB"] = shaded / kMB;
    state.counters["share_over_shaded_MB"] = (game - shaded) / kMB;
    state.counters["goal_share_MB"] = 25;
}
BENCHMARK(BM_ResidentMemory)->DenseRange(0, 15)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // The frame-rate goal is set for four rasterizer threads; a run may ask for others.
    setenv("LP_NUM_THREADS", "4", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
