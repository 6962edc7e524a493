#include "EngineTest.h"

#include <filesystem>
#include <random>

#include "platform/store/PlayerPrefs.h"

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
    std::filesystem::remove_all(_tempDir, ec);
}

}  // namespace test
