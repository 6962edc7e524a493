/*
 * Prepares the outline and remembers the placed rotation on creation, then finds the light on the
 * first frame and turns it off. Each use toggles the light and derives the switch's pose from the
 * light's new state. Start does not call the base's, so the renderer has to be set in Awake.
 */
#include "interaction/LightSwitcher.h"

#include <string>

#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "platform/math/Random.h"
#include "platform/render/MeshRenderer.h"

ENGINE_REGISTER(LightSwitcher);

namespace {
constexpr float kOutlineThickness = 0.0005f;
}

void LightSwitcher::Awake() {
    MyRenderer = GetComponent<engine::MeshRenderer>();
    highlight = true;
    maxThickness = kOutlineThickness;
    // Must be read before Start zeroes the rotation, because Interact poses the switch relative to
    // this value.
    startEuler = transform()->localEulerAngles();
}

void LightSwitcher::Start() {
    transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    for (engine::Transform* t : parent->GetComponentsInChildren<engine::Transform>()) {
        // The text may stand anywhere in the name, and the first match ends the search even if it
        // has no child.
        if (t->gameObject()->name().find("lightPlace") == std::string::npos) continue;
        if (t->childCount() > 0) _light = t->GetChild(0)->GetComponent<engine::Light>();
        break;
    }
    if (_light) _light->SetEnabled(false);
}

void LightSwitcher::Interact() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayClip(switchSound.get(), 1.0f, engine::Random::Range(0.9f, 1.2f), false);
    // A switch without a light still clicks and turns, as if its light went off.
    bool on = false;
    if (_light) {
        _light->SetEnabled(!_light->enabled());
        on = _light->enabled();
    }
    // From a start of (0, 90, 0), on gives (180, 90, 0) and off gives (0, 90, 0).
    transform()->SetLocalEulerAngles(startEuler + (on ? engine::Vector3(180.0f, 0.0f, 0.0f) : engine::Vector3(0.0f, 0.0f, 0.0f)));
    if (!dialogPlayed && dialogType != DialogType::None) {
        dialogPlayed = true;
        QueueDialog(dialogType);
    }
}

void LightSwitcher::QueueDialog(DialogType type) {
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(type, {}, nullptr, false);
}
