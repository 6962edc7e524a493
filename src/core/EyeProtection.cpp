/*
 * Each enabling starts a coroutine that deactivates the object after a real-time wait.
 */
#include "core/EyeProtection.h"

ENGINE_REGISTER(EyeProtection);

void EyeProtection::OnEnable() { StartCoroutine(HideLater()); }

engine::Coroutine EyeProtection::HideLater() {
    co_await engine::WaitForSecondsRealtime(showSeconds);
    gameObject()->SetActive(false);
}
