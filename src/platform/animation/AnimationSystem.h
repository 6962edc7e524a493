#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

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
    // The frame's copies of the lists, kept so that their capacity stays.
    std::vector<Ref<Animator>> _animatorSnapshot;
    std::vector<Ref<Animation>> _animationSnapshot;
};

}  // namespace engine
