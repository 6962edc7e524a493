#pragma once

#include <ostream>

#include "EngineTest.h"
#include "FakePlayerInput.h"
#include "input/SensitiveData.h"
#include "platform/math/Vector3.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace Vesk {
// Readable enumerators in test failures.
inline void PrintTo(MoveConditions c, std::ostream* os) { *os << engine::EnumName(c); }
}  // namespace Vesk

namespace test {

// Loads the player test scene (tests/player/scenes/PlayerTestScene.json): a floor with a step,
// a slope, a wall, a low ceiling, a crawl beam, a 1 m ledge, a 4 m ledge with a ladder, a loose
// and a kinematic box. Build index 1.
void RegisterPlayerTestScene();

// Build index 2: the same scene with the game's whole player rig (body, on-screen controls,
// settings panel, tuners and the bootstrap), the body standing at `spawn` facing +z.
void RegisterPlayerRigScene(engine::Vector3 spawn);

// The test scene with the game's player template, driven by a fake input.
class PlayerSceneTest : public EngineTest {
protected:
    void SetUp() override;

    // Copies the player template into the scene at `position` with heading `yaw` and
    // assembles it around the fake input; the body settles for a frame.
    Vesk::Player* Spawn(engine::Vector3 position, float yaw = 0.0f, bool settle = true);

    // Steps frames until the predicate holds (at most `maxFrames`); false when it never did.
    template <class F>
    bool StepUntil(F&& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    FakePlayerInput input;
    Vesk::Input::SensitiveData sensitive;  // smoothing off: rotations follow input exactly
    Vesk::PlayerData* data = nullptr;      // this test's copy of the asset "PlayerData"
    Vesk::Player* player = nullptr;
};

}  // namespace test
