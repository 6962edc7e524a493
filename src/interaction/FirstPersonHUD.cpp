/*
 * Drives one opacity value into the canvas groups that Awake adds to the parts. Each LateUpdate
 * compares the camera on screen with the player's: another camera sets the value to zero, while
 * the player's raises it step by step until it reaches 1, after which the groups are left alone.
 */
#include "interaction/FirstPersonHUD.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

ENGINE_REGISTER(FirstPersonHUD);

void FirstPersonHUD::Awake() {
    _groups.clear();
    for (const engine::Ref<engine::GameObject>& part : hudParts)
        if (part) _groups.emplace_back(part->AddComponent<engine::CanvasGroup>());
}

bool FirstPersonHUD::IsPlayerViewShown() const {
    engine::Camera* camera = playerCamera.get();
    return camera && engine::Camera::onScreen() == camera;
}

void FirstPersonHUD::LateUpdate() {
    if (!playerCamera) return;
    if (!IsPlayerViewShown()) {
        // A cut: the crosshair must not hang over the cutscene's first frame.
        _alpha = 0.0f;
        Apply(_alpha, false);
        return;
    }
    if (_alpha >= 1.0f) return;
    // With a duration of 0.25 s, a frame of 0.05 s adds 0.2, about five frames in all; a duration
    // of zero adds 1 at once.
    const float step = fadeInDuration > 0.0f ? engine::Time::unscaledDeltaTime() / fadeInDuration : 1.0f;
    _alpha = std::min(1.0f, _alpha + step);
    // The controls answer again at once; only the look eases in.
    Apply(_alpha, true);
}

void FirstPersonHUD::OnDisable() {
    _alpha = 1.0f;
    Apply(_alpha, true);
}

void FirstPersonHUD::Apply(float alpha, bool usable) {
    for (const engine::Ref<engine::CanvasGroup>& group : _groups) {
        if (!group) continue;
        group->alpha = alpha;
        group->interactable = usable;
        group->blocksRaycasts = usable;
    }
}
