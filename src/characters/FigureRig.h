#pragma once

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The poses a figure's limbs know. An animator state picks one by its tag, else by its name.
ENGINE_ENUM(FigurePose, int, Idle = 0, Walk = 1, Run = 2, Attack = 3, Dance = 4, Death = 5, Float = 6, Freeze = 7,
            Type = 8, Hop = 9, Dodge = 10, Shamble = 11, Tango = 12, Swing = 13, March = 14, Pop = 15, Twist = 16,
            Disco = 17)

// Poses a figure built from primitives: the animator says which state plays, the rig swings the
// limb pivots for it (the engine's animation has no skeletal clips). Arms and legs are pivots at
// the shoulders and hips with the limb hanging down (-y) below them; the model is the root of
// the visible figure, standing on its local origin, so a fall turns it about its feet.
class FigureRig : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;     // whose state is shown; none: the first animator on or under this object
    engine::Ref<engine::Transform> model;       // the visible figure: bobs, leans, falls
    engine::Ref<engine::Transform> head;        // nods and looks about
    engine::Ref<engine::Transform> leftArm;     // shoulder pivots (a four-legged figure: its front legs)
    engine::Ref<engine::Transform> rightArm;
    engine::Ref<engine::Transform> leftLeg;     // hip pivots (a four-legged figure: its hind legs)
    engine::Ref<engine::Transform> rightLeg;
    bool fourLegged = false;                    // walks on diagonal pairs, falls on its side
    float walkSwing = 28.0f;                    // degrees a leg swings each way when walking
    float runSwing = 50.0f;                     // degrees a leg swings each way when running
    float walkSteps = 1.8f;                     // strides a second when walking
    float runSteps = 3.0f;                      // strides a second when running
    std::string startState;                     // animator state played on the first frame; empty: the default
    float startTime = 0.0f;                     // how far into startState it begins, 0..1 of its length

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("animator", animator)("model", model)("head", head)("leftArm", leftArm)("rightArm", rightArm);
        v("leftLeg", leftLeg)("rightLeg", rightLeg)("fourLegged", fourLegged)("walkSwing", walkSwing);
        v("runSwing", runSwing)("walkSteps", walkSteps)("runSteps", runSteps)("startState", startState);
        v("startTime", startTime);
    }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The pose of the animator's current state (Idle without an animator).
    FigurePose CurrentPose() const;
    // The pose an animator state stands for, by its tag, else by its name.
    static FigurePose PoseOf(const engine::AnimatorStateInfo& info);
    // Puts the limbs in `pose` as it looks `seconds` into it.
    void ApplyPose(FigurePose pose, float seconds);
    // The pose for an animator state tag or name (Idle for one it does not know).
    static FigurePose PoseFor(std::string_view stateName);
    // Beats a minute of the tune a styled dance is danced to (the finale's tunes); 0 for any
    // other pose. Beat 0 is the moment the state begins, so a dance started with its tune keeps time.
    static float DanceTempo(FigurePose pose);

private:
    struct Rest {
        engine::Quaternion rotation;
        engine::Vector3 position;
    };
    void Remember(engine::Transform* t, Rest& rest);
    void Put(engine::Transform* t, const Rest& rest, engine::Vector3 euler, engine::Vector3 offset = {});

    Rest _model, _head, _leftArm, _rightArm, _leftLeg, _rightLeg;
    bool _rested = false;
};
