/*
 * Turns a tap into an opened wagon, a click and a brief dip of the cap. Interact holds the shared
 * sequence and leaves finding the wagon to the virtual OpenWagon, so a subclass changes only the
 * target and the warning's words.
 */
#include "trains/OpenWagonButton.h"

#include <string>

#include "core/SoundManager.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "trains/WagonOpenable.h"

ENGINE_REGISTER(OpenWagonButton);

namespace {
constexpr float kPressedSeconds = 0.25f;
}  // namespace

bool OpenWagonButton::OpenWagon() {
    auto* wagon = GetComponentInParent<WagonOpenable>();
    if (wagon) wagon->Open();
    return wagon != nullptr;
}

void OpenWagonButton::Interact() {
    if (!OpenWagon())
        engine::Debug::LogWarning(std::string(ButtonName()) + ": '" + gameObject()->name() + "' sits on no " + WagonKind());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clickSound.get(), 1.0f, 1.0f, false);
    if (buttonRenderer) {
        buttonRenderer->SetBlendShapeWeight(0, 100.0f);
        // Drops the release still pending from an earlier tap: a second tap at 0.1 s keeps the cap
        // down until 0.35 s, not 0.25 s.
        CancelInvoke("Release");
        Invoke("Release", kPressedSeconds);
    }
}

void OpenWagonButton::Release() {
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, 0.0f);
}
