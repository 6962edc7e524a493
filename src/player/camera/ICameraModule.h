#pragma once

namespace Vesk::Camera {

// An effect on the camera holder that runs every frame before the pitch update.
class ICameraModule {
public:
    virtual ~ICameraModule() = default;
    virtual void Update() = 0;
};

}  // namespace Vesk::Camera
