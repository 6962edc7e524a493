/*
 * Gives each test a headless engine of its own, with a fixed seed, an empty scene and a store in a
 * fresh temporary directory. Setup chooses the directory before the options are built from it, and
 * teardown destroys the engine before deleting it. The helpers place templates and imitate clicks,
 * stepping frames so the results can be checked at once.
 */
#include "EngineTest.h"

#include <filesystem>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/Mouse.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace test {

engine::EngineOptions EngineTest::Options() {
    engine::EngineOptions o;
    o.headless = true;
    o.seed = 12345;
    o.storePath = _tempDir + "/store.db";
    return o;
}

void EngineTest::SetUp() {
    namespace fs = std::filesystem;
    std::random_device rd;
    _tempDir = (fs::temp_directory_path() / ("deadline-test-" + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(_tempDir);
    engine::Debug::SetEcho(false);
    engine::Debug::ClearLines();
    // Never the player's own store.
    engine::PlayerPrefs::ResetForTests();
    _engine = std::make_unique<engine::Engine>(Options());
    engine::SceneManager::RegisterScene(0, "Empty", [] {});
    _engine->Start(0);
}

// The old engine is destroyed before the new one is built, and the directory stays, so the new
// engine opens the same store path.
void EngineTest::RestartEngine() {
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(Options());
    engine::SceneManager::RegisterScene(0, "Empty", [] {});
    _engine->Start(0);
}

void EngineTest::TearDown() {
    _engine.reset();
    engine::PlayerPrefs::ResetForTests();
    std::error_code ec;
    // The error code form keeps a failed removal from throwing.
    std::filesystem::remove_all(_tempDir, ec);
}

engine::GameObject* EngineTest::PlaceTemplate(const std::string& name) {
    engine::GameObject* tmpl = engine::Resources::LoadTemplate(name);
    if (!tmpl) {
        for (const engine::LogLine& line : engine::Debug::Lines()) ADD_FAILURE() << line.message;
        return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(tmpl);
    Step();
    return go;
}

// Feeds both the mouse device and the UI event system, with a frame between press and release so
// that each is seen.
void EngineTest::ClickAt(engine::Vector2 screen) {
    constexpr int kMousePointer = -1;
    engine::Mouse::current()->QueuePosition(screen);
    Step();
    engine::Mouse::current()->QueueButton(engine::MouseButton::Left, true);
    engine::EventSystem::PointerDown(kMousePointer, screen);
    Step();
    engine::Mouse::current()->QueueButton(engine::MouseButton::Left, false);
    engine::EventSystem::PointerUp(kMousePointer, screen);
    Step();
}

engine::Vector2 EngineTest::CentreOf(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {-1, -1};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal: (10, 20) and (110, 60) give (60, 40).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace test
