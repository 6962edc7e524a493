/*
 * Builds the list of camera modules from the player data and runs it on each Update call.
 */
#include "player/camera/CameraModuleManager.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/camera/RunFovCameraEffect.h"

namespace Vesk::Camera {

CameraModuleManager::CameraModuleManager(engine::Transform* cameraTransform, const PlayerData* playerData,
                                         Player* player) {
    if (playerData->IncreaseFOV()) {
        engine::Camera* camera =
            cameraTransform ? cameraTransform->gameObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
        // The player is dereferenced here, so it may be null only when the data leaves the effect
        // off. A null camera is passed on, and the effect's Update then does nothing.
        AddModule(std::make_shared<RunFovCameraEffect>(camera, player->Input(), playerData, player));
    }
}

void CameraModuleManager::Update() {
    for (const std::shared_ptr<ICameraModule>& module : _cameraModules) module->Update();
}

}  // namespace Vesk::Camera
