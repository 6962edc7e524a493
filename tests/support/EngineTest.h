#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace test {

// A headless engine per test with an empty scene 0 loaded and a private store; everything
// that lives for a run of the program is reset between tests.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of the fixed test frame time (1/60 s).
    void Step(int frames = 1) { _engine->StepFrames(frames); }
    void StepSeconds(float seconds) { _engine->StepSeconds(seconds); }
    engine::Engine& engine() { return *_engine; }
    // A temporary folder of this test.
    const std::string& tempDir() const { return _tempDir; }
    // A copy of the template `name` in the scene, one frame on; a template that does not load
    // fails the test with the loader's messages and gives null.
    engine::GameObject* PlaceTemplate(const std::string& name);
    // A left click at a screen point: the mouse device for the game, the pointer for the
    // widgets, as the platform layer feeds them both.
    void ClickAt(engine::Vector2 screen);
    // The screen centre of the named UI object, or (-1, -1) when there is none.
    static engine::Vector2 CentreOf(const char* name);
    // Rebuilds the engine as a new run of the program would (the store file stays).
    void RestartEngine();

    virtual engine::EngineOptions Options();

private:
    std::unique_ptr<engine::Engine> _engine;
    std::string _tempDir;
};

// The error lines of the developer log so far.
inline std::vector<std::string> LoggedErrors() {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine::Debug::Lines())
        if (line.type == engine::LogType::Error) errors.push_back(line.message);
    return errors;
}

// Whether the developer log has a line containing `text`.
inline bool Logged(const std::string& text) { return engine::Debug::Contains(text); }

}  // namespace test
