#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace Vesk {

// A ladder's trigger volume. Its bounds come from the renderer on the same object, measured
// once when the ladder is created; the ground below it is found on its first frame, once the
// whole scene is there. The climber faces the ladder's negative local x axis.
class LadderArea : public engine::Behaviour {
public:
    // Measures the ladder.
    void Awake() override;
    // Finds the ground below the ladder.
    void Start() override;
    // A player entering starts a climb when its ladder state accepts.
    void OnTriggerEnter(engine::Collider& other) override;

    // Whether the height lies within 0.05 of the bottom point's height.
    bool IsBottomPosition(engine::Vector3 playerPosition) const;
    // Whether the height is at or below the ladder's lower end.
    bool IsStartLadderPosition(engine::Vector3 playerPosition) const;
    // Whether the height is at or above the ladder's upper end.
    bool IsEndLadderPosition(engine::Vector3 playerPosition) const;

    // The ladder's own transform (live).
    engine::Transform* LadderTransform() const { return transform(); }
    // Where a downward probe from the top met the ground; (0, 0, 0) when it met nothing.
    engine::Vector3 BottomLadderPosition() const;

    engine::Vector3 StartLadderPosition;      // minimum corner of the renderer's world bounds
    engine::Vector3 EndLadderPosition;        // maximum corner of the renderer's world bounds
    engine::Vector3 EndCenterCornerPosition;  // local (0.5, 0.5, 0) in world space, a tenth out to the right

private:
    // The downward probe from the top of the outer edge, along the ladder as it was created;
    // run once, on the first frame or at the first use before it.
    void FindBottom() const;

    mutable engine::Vector3 _bottomLadderPosition;
    engine::Vector3 _downDirection = engine::Vector3::down();
    mutable bool _bottomSearched = false;
};

}  // namespace Vesk
