#pragma once

#include <memory>
#include <vector>

#include "player/camera/ICameraModule.h"

namespace engine {
class Transform;
}

namespace Vesk {
class Player;
class PlayerData;
}  // namespace Vesk

namespace Vesk::Camera {

// The camera holder's modules, run in the order they were added.
class CameraModuleManager {
public:
    // Starts with the running field-of-view effect when the data asks for it.
    CameraModuleManager(engine::Transform* cameraTransform, const PlayerData* playerData, Player* player);

    // Appends a module.
    void AddModule(std::shared_ptr<ICameraModule> newModule) { _cameraModules.push_back(std::move(newModule)); }
    // Runs every module's update in list order.
    void Update();

    const std::vector<std::shared_ptr<ICameraModule>>& modules() const { return _cameraModules; }

private:
    std::vector<std::shared_ptr<ICameraModule>> _cameraModules;
};

}  // namespace Vesk::Camera
