#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class Animation;
class Animator;

// Moves every enabled animator and clip player on once a frame, after Update and the tweens.
class AnimationSystem : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    static AnimationSystem* current();

    void AfterUpdate() override;

    void Register(Animator* a);
    void Unregister(Animator* a);
    void Register(Animation* a);
    void Unregister(Animation* a);

private:
    std::vector<Animator*> _animators;
    std::vector<Animation*> _animations;
};

}  // namespace engine
