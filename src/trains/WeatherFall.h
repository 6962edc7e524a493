#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

// Rain or snow over a stretch of the road: copies of a drop fill a box above the ground and fall
// through it, each coming back in at the top when it reaches the bottom. The drops are plain
// scenery: no colliders, no state anything reads.
class WeatherFall : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> drop;     // the drop or flake to copy (a template or a hidden object)
    int count = 60;                           // how many fall at once
    engine::Vector3 area{6.0f, 6.0f, 20.0f};  // the box they fall through, centred below the object in x and z
    float speed = 6.0f;                       // fall, units per second
    float sway = 0.0f;                        // sideways drift of a flake, units either way

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("drop", drop)("count", count)("area", area)("speed", speed)("sway", sway);
    }

    // Scatters the copies through the box.
    void Awake() override;
    // Moves them down (and sways flakes), wrapping at the bottom.
    void Update() override;

    int dropCount() const { return static_cast<int>(_drops.size()); }

private:
    struct Drop {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 home;  // x, z where it falls, and its start height
        float phase = 0.0f;    // of the sway
    };
    std::vector<Drop> _drops;
    float _time = 0.0f;
};
