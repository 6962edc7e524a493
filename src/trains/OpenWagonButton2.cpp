#include "trains/OpenWagonButton2.h"

#include "core/SoundManager.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "trains/WagonOpenable2.h"

ENGINE_REGISTER(OpenWagonButton2);

namespace {
constexpr float kPressedSeconds = 0.25f;
}  // namespace

void OpenWagonButton2::Interact() {
    if (auto* wagon = GetComponentInParent<WagonOpenable2>())
        wagon->Open();
    else
        engine::Debug::LogWarning("OpenWagonButton2: '" + gameObject()->name() + "' sits on no scare wagon");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clickSound.get(), 1.0f, 1.0f, false);
    if (buttonRenderer) {
        buttonRenderer->SetBlendShapeWeight(0, 100.0f);
        CancelInvoke("Release");
        Invoke("Release", kPressedSeconds);
    }
}

void OpenWagonButton2::Release() {
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, 0.0f);
}
