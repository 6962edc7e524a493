/*
 * Sends a button press straight to the scene manager, bypassing LoadingManager.
 */
#include "core/ReturnHome.h"

#include "platform/core/SceneManager.h"

ENGINE_REGISTER(ReturnHome);

void ReturnHome::LoadScence() { engine::SceneManager::LoadScene(0); }
