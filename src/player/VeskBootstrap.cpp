/*
 * Assembles a level's player when the object wakes: it makes the shared input type and sensitivity
 * record, then passes both through input, player and settings before starting the automatic
 * selector. The order matters, as each step uses what earlier ones set up. The other parts get
 * pointers or references to this state, which the bootstrap owns.
 */
#include "player/VeskBootstrap.h"

#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "player/Player.h"
#include "player/Settings.h"
#include "player/VeskDebug.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::VeskBootstrap);

VeskBootstrap::VeskBootstrap() = default;
VeskBootstrap::~VeskBootstrap() = default;

void VeskBootstrap::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("inputConfigData", inputConfigData)("playerInputTuner", playerInputTuner)("settingsInputTuner", settingsInputTuner)(
        "player", player)("settings", settings);
}

void VeskBootstrap::Awake() {
    // Checked before anything is created, so a failed start leaves all three owned objects null.
    if (!inputConfigData || !playerInputTuner || !settingsInputTuner || !player || !settings) {
        engine::Debug::LogError("VeskBootstrap on '" + gameObject()->name() +
                                "' is missing a scene reference; the level's player is not assembled");
        return;
    }
    const Input::InputConfig* config = inputConfigData.get();
    _currentInputType = std::make_unique<Utils::ReactiveProperty<Input::InputType>>(config->GetCurrentInputType());
    // A copy, so that the asset itself never changes.
    _sensitiveData = std::make_unique<Input::SensitiveData>(config->GetSensitiveDataCopy());
    // The proxy exists from here on; the player's states subscribe to it.
    playerInputTuner->Initialize(*_currentInputType, *_sensitiveData);
    player->Initialize(playerInputTuner.get(), _sensitiveData.get());
    // May write a first-run sensitivity into the record and load a stored input type, so the input
    // proxy must already be initialised.
    settings->Initialize(playerInputTuner.get(), settingsInputTuner.get(), *_currentInputType, *_sensitiveData);
    _autoInputSelector = std::make_unique<Input::AutoInputSelector>(*_currentInputType, config, settings.get());
    if (config->DebugMode) {
        gameObject()->AddComponent<VeskDebug>()->Initialize(_currentInputType.get(), _autoInputSelector.get(), config);
    }
}

void VeskBootstrap::OnDestroy() {
    // Null when Awake returned early.
    if (_autoInputSelector) _autoInputSelector->Dispose();
}

}  // namespace Vesk
