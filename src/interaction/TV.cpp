/*
 * Toggles two objects independently, so if they start out of step they stay so.
 */
#include "interaction/TV.h"

ENGINE_REGISTER(TV);

void TV::Interact() {
    if (videoPlayer) videoPlayer->SetActive(!videoPlayer->activeSelf());
    if (screen) screen->SetActive(!screen->activeSelf());
}
