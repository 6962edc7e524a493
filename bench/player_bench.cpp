// One frame of the assembled player walking in the player test scene: the controller's own
// work (state update, camera modules and pitch, the physics move), and a whole engine frame
// of the level's player rig driven by the keyboard and the mouse.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "input/IPlayerInput.h"
#include "input/SensitiveData.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/store/PlayerPrefs.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/utils/CharacterControllerExtensions.h"

using namespace engine;

namespace {

// Walks forward while turning left: a circle of about 2.4 m in the open floor.
class CirclingInput : public Vesk::Input::PlayerInput::IPlayerInput {
public:
    float CalculatedHorizontalLookDirection() override { return -1.0f; }
    float CalculatedVerticalLookDirection() override { return 0.0f; }
    float LeanDirection() override { return 0.0f; }
    bool IsSprint() override { return false; }
    Vector2 MoveDirection() override { return {0.0f, 1.0f}; }
    void SubscribeOnJumpAction(Delegate<> action) override { jump += std::move(action); }
    void UnsubscribeOnJumpAction(const Delegate<>& action) override { jump -= action; }
    void SubscribeOnSitAction(Delegate<> action) override { sit += std::move(action); }
    void UnsubscribeOnSitAction(const Delegate<>& action) override { sit -= action; }
    Event<> jump;
    Event<> sit;
};

void BuildTestScene() {
    std::string path = std::string(DEADLINE_ASSET_DIR) + "/../tests/player/scenes/PlayerTestScene.json";
    std::ifstream in(path);
    Json doc = Json::parse(in, nullptr, false);
    std::vector<GameObject*> roots;
    std::string error;
    if (doc.is_discarded() || !ObjectBuilder::Build(doc, path, ObjectSpace::Staging, roots, error))
        throw std::runtime_error(path + ": " + error);
}

std::unique_ptr<Engine> StartEngine(std::function<void()> build) {
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    EngineOptions options;
    options.seed = 1;
    auto engine = std::make_unique<Engine>(options);
    SceneManager::RegisterScene(0, "PlayerBench", std::move(build));
    if (!engine->Start(0)) throw std::runtime_error("the bench scene does not build");
    return engine;
}

void BM_PlayerControllerWalkingFrame(benchmark::State& state) {
    auto engine = StartEngine([] { BuildTestScene(); });
    CirclingInput input;
    Vesk::Input::SensitiveData sensitive;
    GameObject* body = Object::Instantiate(Resources::LoadTemplate("Player"), Vector3(0, 0, -2), Quaternion::identity());
    auto* player = body->GetComponent<Vesk::Player>();
    player->Initialize(&input, &sensitive);
    Vesk::VeskCameraRotation* camera = player->cameraRotation.get();
    engine->StepFrames(60);  // settled and walking; fixes this frame's time step
    for (auto _ : state) {
        player->Update();
        camera->Update();
    }
    // Still walking at the end (2.5 units/s), not stuck against something.
    state.counters["speed"] = player->CharacterController()->velocity().magnitude();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerControllerWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerRigEngineFrame(benchmark::State& state) {
    PlayerPrefs::ResetForTests();
    // The desktop player: keyboard and mouse chosen on an earlier run.
    auto engine = StartEngine([] {
        BuildTestScene();
        GameObject* rig = Object::Instantiate(Resources::LoadTemplate("PlayerRig"));
        rig->transform()->Find("Player")->SetPosition({0, 0, -2});
    });
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
    SceneManager::LoadSceneNow(0);
    Keyboard::current()->QueueKey(Key::W, true);
    engine->StepFrames(60);
    for (auto _ : state) {
        Mouse::current()->QueueDelta({-8.0f, 0.0f});
        engine->Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerRigEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
