#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "player/camera/ICameraModule.h"

namespace Vesk {
class PlayerData;
}

namespace Vesk::Camera {

// Shifts and rolls the camera holder sideways toward the wanted lean, and pulls it back
// upright when a wall is within reach on that side.
class LeanCamera : public ICameraModule {
public:
    static constexpr float RayAdditionalDistance = 0.25f;  // wall probe reach beyond the lean offset

    LeanCamera(engine::Transform* cameraTransform, const PlayerData* playerData,
               engine::CharacterController* characterController);

    // Sets the wanted lean (-1 left .. +1 right); a changed value restarts the blend.
    void SetLeanDirection(float leanDirection);
    // Leans toward the wanted side unless a wall is in reach there.
    void Update() override;
    // Whether a lean is wanted and nothing is in the way on that side.
    bool CanLean();
    // Blends toward `leanDirection` and poses the camera holder.
    void Lean(float leanDirection);

    // Current lean -1..1.
    float BlendLeanDirection() const { return _blendLeanDirection; }
    // Wanted lean -1..1.
    float LeanDirection() const { return _leanDirection; }
    // Whether a wall forced the lean back upright.
    bool IsZeroLean() const { return _isZeroLean; }

private:
    engine::Ref<engine::CharacterController> _characterController;
    const PlayerData* _playerData;
    engine::Ref<engine::Transform> _cameraTransform;
    float _blendLeanDirection = 0.0f;
    float _leanDirection = 0.0f;
    float _time = 0.0f;
    bool _isZeroLean = false;
};

}  // namespace Vesk::Camera
