/*
 * Covers a ladder whose floor is created after it. The scene comes from JSON with the ladder
 * listed first, so the ladder can find its foot only once the floor exists. One test reads that
 * foot after a single step, and the other sends a player up and back down, following the state
 * machine from walking to climbing and back.
 */
#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneManager.h"
#include "player/LadderArea.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskMovement.h"

using namespace engine;

namespace {

// A ladder listed before the raised floor it stands on, far from the world origin: the floor
// does not exist yet when the ladder is created.
constexpr const char* kLadderFirstScene = R"({ "objects": [
  { "id": "Ladder", "position": [30, 2.6, 20], "scale": [0.3, 4, 1],
    "components": [
      { "type": "MeshFilter", "mesh": "Meshes/Cube" },
      { "type": "MeshRenderer" },
      { "type": "BoxCollider", "isTrigger": true, "center": [0, -0.075, 0], "size": [1, 0.85, 1] },
      { "type": "LadderArea" } ] },
  { "id": "Floor", "position": [30, 0.1, 20], "scale": [20, 1, 20],
    "components": [ { "type": "BoxCollider" } ] }
] })";

// The floor box is centred at 0.1 and is 1 high, so its top is 0.1 + 0.5 = 0.6.
constexpr float kFloorTop = 0.6f;
// The ladder is centred at x 30 and is 0.3 wide, so its face is at 30.15 and the climbing line
// runs 0.1 in front of it.
const Vector3 kLadderLine(30.25f, kFloorTop, 20.0f);  // under the ladder's outer edge

class LadderAreaTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        data->SetMoveInertia(false);
        SceneManager::RegisterScene(3, "LadderFirst", [] {
            std::vector<GameObject*> roots;
            std::string error;
            // The scene callback returns nothing, so a build error leaves it as an exception
            // carrying the text.
            if (!ObjectBuilder::Build(Json::parse(kLadderFirstScene), "LadderFirst", ObjectSpace::Staging, roots, error))
                throw std::runtime_error(error);
        });
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(3, &error)) << error;
        ladder = GameObject::Find("Ladder")->GetComponent<Vesk::LadderArea>();
        ASSERT_NE(ladder, nullptr);
    }
    Vesk::PlayerStateMachine* machine() { return player->StateMachine(); }
    Vector3 pos() { return player->transform()->position(); }

    Vesk::LadderArea* ladder = nullptr;
};

TEST_F(LadderAreaTest, ALadderListedBeforeItsFloorFindsTheFloorOnItsFirstFrame) {
    Step();
    Vector3 bottom = ladder->BottomLadderPosition();
    EXPECT_NEAR(bottom.x, kLadderLine.x, 1e-4f);
    EXPECT_NEAR(bottom.y, kLadderLine.y, 1e-4f);
    EXPECT_NEAR(bottom.z, kLadderLine.z, 1e-4f);
}

TEST_F(LadderAreaTest, TheClimberStaysOnThatLadderAndStepsOffAtItsFoot) {
    // The player starts 1.2 in front of the ladder's centre, turned by -90 degrees to face it, so
    // forward input walks into the trigger.
    Spawn({31.2f, kFloorTop, 20.0f}, -90.0f);
    input.move = {0, 1};
    ASSERT_TRUE(StepUntil([&] { return machine()->CurrentState() == machine()->LadderMovementState(); }, 90));
    // Up a little, well past the slide onto the ladder's line.
    StepSeconds(0.6f);
    // Being half a unit up shows a real climb, so the later return to the floor is a descent and
    // not a body that never left.
    ASSERT_GT(pos().y, kFloorTop + 0.5f);
    EXPECT_NEAR(pos().x, kLadderLine.x, 1e-3f);
    EXPECT_NEAR(pos().z, kLadderLine.z, 1e-3f);
    // Down to the floor: the climb ends at the ladder's foot.
    input.move = {0, -1};
    ASSERT_TRUE(StepUntil([&] { return machine()->CurrentState() == machine()->MovementState(); }, 120));
    EXPECT_NEAR(pos().y, kFloorTop, 0.06f);
    EXPECT_NEAR(pos().x, kLadderLine.x, 1e-3f);
    EXPECT_NEAR(pos().z, kLadderLine.z, 1e-3f);
}

}  // namespace
