// The game's answers to what the platform asks of it: the first-start choices of a desktop and
// the player's part of the run dump (--dump). They live in the game library so that every
// program built on it (the executable, tests, benchmarks) runs with them.
#include <string>

#include "input/InputType.h"
#include "platform/core/Enum.h"
#include "platform/core/Object.h"
#include "platform/math/Mathf.h"
#include "platform/runner/DumpSections.h"
#include "platform/runner/PlatformStart.h"
#include "platform/store/PlayerPrefs.h"
#include "player/Player.h"
#include "player/VeskBootstrap.h"
#include "player/camera/VeskCameraRotation.h"
#include "utils/saveload/PlayerPrefsSaver.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskLean.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskRun.h"
#include "player/states/VeskSit.h"
#include "player/stats/PlayerHealth.h"
#include "player/stats/PlayerStamina.h"

namespace {

using engine::Json;
using Vesk::Input::InputType;

// Where the settings panel's input-type section keeps the chosen type (its saver's global
// key and its local key), as an int of InputType.
constexpr const char* kInputTypeSaver = "InputTypeSetup";
constexpr const char* kInputTypeKey = "currentInputType";

// A desktop starts on keyboard and mouse: the first start stores that choice where the
// input-type section loads it. A choice already stored is the player's and stays; a touch
// device keeps touch, the default.
void StoreDesktopInputType(bool hasTouchscreen) {
    if (hasTouchscreen) return;
    Vesk::Utils::SaveLoad::PlayerPrefsSaver saver(kInputTypeSaver);
    if (engine::PlayerPrefs::HasKey(saver.GetKey(kInputTypeKey))) return;
    saver.Save(kInputTypeKey, static_cast<int>(InputType::KeyboardMouse));
}

// The class name of the player's current locomotion state.
std::string StateName(const Vesk::PlayerStateMachine* machine) {
    if (!machine || !machine->CurrentState()) return "";
    const Vesk::PlayerState* s = machine->CurrentState();
    if (s == machine->MovementState()) return "VeskMovement";
    if (s == machine->RunState()) return "VeskRun";
    if (s == machine->JumpState()) return "VeskJump";
    if (s == machine->SitState()) return "VeskSit";
    if (s == machine->LadderMovementState()) return "VeskLadderMovement";
    if (s == machine->LeanState()) return "VeskLean";
    return "?";
}

// The scene's player: where it stands and looks, how it moves, its stats and the input type.
// Empty where the scene has no player (the menu).
Json PlayerSection() {
    Vesk::Player* player = engine::Object::FindObjectOfType<Vesk::Player>();
    if (!player) return Json::object();
    Json j = Json::object();
    engine::Vector3 p = player->transform()->position();
    j["position"] = {p.x, p.y, p.z};
    j["yaw"] = player->transform()->eulerAngles().y;
    // Degrees from level, positive looking down, as the camera holder tilts.
    float pitch = 0.0f;
    if (Vesk::VeskCameraRotation* camera = player->cameraRotation.get())
        pitch = engine::Mathf::DeltaAngle(0.0f, camera->transform()->localEulerAngles().x);
    j["pitch"] = pitch;
    j["moveCondition"] = engine::EnumName(player->CurrentMoveCondition());
    j["state"] = StateName(player->StateMachine());
    auto* health = player->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    j["health"] = health ? Json(health->health) : Json(nullptr);
    auto* stamina = player->GetComponent<Vesk::PlayerStats::PlayerStamina>();
    j["stamina"] = stamina ? Json(stamina->stamina) : Json(nullptr);
    Vesk::VeskBootstrap* bootstrap = engine::Object::FindObjectOfType<Vesk::VeskBootstrap>();
    auto* inputType = bootstrap ? bootstrap->CurrentInputType() : nullptr;
    j["inputType"] = inputType ? Json(engine::EnumName(inputType->Value())) : Json(nullptr);
    return j;
}

const bool s_installed = [] {
    engine::RegisterDumpSection("player", PlayerSection);
    engine::SetGamePlatformStart(StoreDesktopInputType);
    return true;
}();

}  // namespace
