#include "trains/OpenWagonButton.h"

#include "core/SoundManager.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "trains/WagonOpenable.h"

ENGINE_REGISTER(OpenWagonButton);

namespace {
constexpr float kPressedSeconds = 0.25f;
}  // namespace

void OpenWagonButton::Interact() {
    if (auto* wagon = GetComponentInParent<WagonOpenable>())
        wagon->Open();
    else
        engine::Debug::LogWarning("OpenWagonButton: '" + gameObject()->name() + "' sits on no openable wagon");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clickSound.get(), 1.0f, 1.0f, false);
    if (buttonRenderer) {
        buttonRenderer->SetBlendShapeWeight(0, 100.0f);
        CancelInvoke("Release");
        Invoke("Release", kPressedSeconds);
    }
}

void OpenWagonButton::Release() {
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, 0.0f);
}
