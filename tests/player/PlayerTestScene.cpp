/*
 * Builds the scenes the player tests run in and puts an assembled player into them. Registering
 * stores a builder, and the geometry is read from its JSON file when the scene is loaded. SetUp
 * must have loaded the scene and the player data before Spawn is called.
 */
#include "PlayerTestScene.h"

#include <fstream>
#include <stdexcept>

#include "SceneFiles.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"

namespace test {

using namespace engine;

namespace {

void BuildGeometry() { BuildSceneFile(std::string(DEADLINE_TEST_DIR) + "/player/scenes/PlayerTestScene.json"); }

}  // namespace

void RegisterPlayerTestScene() {
    SceneManager::RegisterScene(1, "PlayerTest", [] { BuildGeometry(); });
}

void RegisterPlayerRigScene(Vector3 spawn) {
    // The position is captured by value, because the builder runs at load time, after this
    // function has returned.
    SceneManager::RegisterScene(2, "PlayerRigTest", [spawn] {
        BuildGeometry();
        GameObject* rig = Resources::LoadTemplate("PlayerRig");
        if (!rig) throw std::runtime_error("no PlayerRig template");
        GameObject* copy = Object::Instantiate(rig);
        // Moves the body alone; the rig's root stays where the template puts it.
        copy->transform()->Find("Player")->SetPosition(spawn);
    });
}

void PlayerSceneTest::SetUp() {
    EngineTest::SetUp();
    RegisterPlayerTestScene();
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(1, &error)) << error;
    data = Resources::Load<Vesk::PlayerData>("PlayerData");
    ASSERT_NE(data, nullptr);
    sensitive.SetRotateSpeedSmoothHorizontal(0.0f);
    sensitive.SetRotateSpeedSmoothVertical(0.0f);
}

Vesk::Player* PlayerSceneTest::Spawn(Vector3 position, float yaw, bool settle) {
    GameObject* tmpl = Resources::LoadTemplate("Player");
    if (!tmpl) return nullptr;
    GameObject* body = Object::Instantiate(tmpl, position, Quaternion::Euler(0.0f, yaw, 0.0f));
    player = body->GetComponent<Vesk::Player>();
    // Shares the fixture's data, so what a test changed before spawning is in force when the
    // player is initialised.
    player->playerData = data;
    player->Initialize(&input, &sensitive);
    // The first frame drops the body onto the ground, the second sees it land.
    if (settle) Step(2);
    return player;
}

}  // namespace test
