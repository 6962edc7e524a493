/*
 * The used flag is set before the loader is looked up, so later uses do nothing.
 */
#include "levels/DoorLevel4.h"

#include "core/LoadingManager.h"

ENGINE_REGISTER(DoorLevel4);

void DoorLevel4::Interact() {
    if (_isUsed) return;
    _isUsed = true;
    if (LoadingManager* loader = LoadingManager::Instance()) loader->LoadNextLevel();
}
