/*
 * Adds up frame time and, once it exceeds showTime, optionally shows the overlay, requests the ad
 * and starts counting again.
 */
#include "core/Add30AD.h"

#include "platform/ads/AdsService.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

ENGINE_REGISTER(Add30AD);

void Add30AD::Update() {
    addAD += engine::Time::deltaTime();
    if (addAD <= showTime) return;
    if (open) ShowEyeProtection();
    engine::AdsService::Bridge().ShowInterstitial("Show30s", false);
    // Drops the overshoot: 30.02 s leaves 0, not 0.02.
    addAD = 0.0f;
}

void Add30AD::ShowEyeProtection() {
    if (eyeProtection) {
        eyeProtection->SetActive(true);
        return;
    }
    // A missing template is logged by the resources; the ad request still goes out.
    engine::GameObject* prefab = engine::Resources::LoadTemplate("EyeProtection");
    // The reference stays empty, so the next period tries the template again.
    if (!prefab) return;
    engine::GameObject* overlay = Instantiate(prefab);
    DontDestroyOnLoad(overlay);
    eyeProtection = overlay;
}
