/*
 * Handles a tap on a sound wagon's button: the cap goes down, the parent wagon plays, and
 * ShowCaption holds _isPlaying for the clip's length to block further taps.
 */
#include "trains/WagonSoundButton.h"

#include "core/SoundManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "trains/WagonSound.h"

ENGINE_REGISTER(WagonSoundButton);

namespace {
constexpr float kPressedSeconds = 0.25f;
}  // namespace

void WagonSoundButton::OnDisable() {
    InterObject::OnDisable();
    if (caption) caption->text.clear();
    // ShowCaption may not reach its end once the button is disabled, so the lock is released here
    // as well.
    _isPlaying = false;
}

void WagonSoundButton::Interact() {
    if (_isPlaying) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clickSound.get(), 1.0f, 1.0f, false);
    if (buttonRenderer) {
        buttonRenderer->SetBlendShapeWeight(0, 100.0f);
        // After a very short clip a second tap can come before the cap is up; the old release must
        // not cut the new press short.
        CancelInvoke("Release");
        Invoke("Release", kPressedSeconds);
    }
    auto* wagon = GetComponentInParent<WagonSound>();
    if (!wagon) {
        engine::Debug::LogWarning("WagonSoundButton: '" + gameObject()->name() + "' sits on no sound wagon");
        return;
    }
    wagon->PlaySound();
    // Without a clip the length is 0, so the lock is not held for any playing time.
    const float seconds = wagon->currentSound ? wagon->currentSound->length() : 0.0f;
    // Set before the coroutine starts, since ShowCaption clears it when it ends.
    _isPlaying = true;
    StartCoroutine(ShowCaption(seconds));
}

void WagonSoundButton::Release() {
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, 0.0f);
}

engine::Coroutine WagonSoundButton::ShowCaption(float seconds) {
    if (caption) caption->text = captionText;
    co_await engine::WaitForSeconds(seconds);
    if (caption) caption->text.clear();
    _isPlaying = false;
}
