/*
 * Keeps the lists of enabled animators and clip players and advances them once a frame, animators
 * first. The components find it through current() and register themselves; the lists hold raw
 * pointers, so each component must unregister before it dies.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
AnimationSystem* s_current = nullptr;
}

ENGINE_REGISTER_SYSTEM(AnimationSystem, 210);

AnimationSystem::AnimationSystem() { s_current = this; }

AnimationSystem::~AnimationSystem() {
    // Cleared only while it still points here, so that a system created later stays the current
    // one.
    if (s_current == this) s_current = nullptr;
}

AnimationSystem* AnimationSystem::current() { return s_current; }

void AnimationSystem::Register(Animator* a) {
    // A second registration is ignored; a double entry would advance the animator twice a frame.
    if (std::find(_animators.begin(), _animators.end(), a) == _animators.end()) _animators.push_back(a);
}

void AnimationSystem::Unregister(Animator* a) { std::erase(_animators, a); }

void AnimationSystem::Register(Animation* a) {
    if (std::find(_animations.begin(), _animations.end(), a) == _animations.end()) _animations.push_back(a);
}

void AnimationSystem::Unregister(Animation* a) { std::erase(_animations, a); }

void AnimationSystem::AfterUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Events may enable or destroy animators; walk copies and check each is still listed.
    Scratch<Ref<Animator>> animators(_animatorSnapshot);
    animators->assign(_animators.begin(), _animators.end());
    for (const Ref<Animator>& r : *animators) {
        Animator* a = r.get();
        if (!a || std::find(_animators.begin(), _animators.end(), a) == _animators.end()) continue;
        float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
        Lifecycle::Guard(a, "Animator", [&] { a->Advance(dt); });
    }
    Scratch<Ref<Animation>> animations(_animationSnapshot);
    // Copied after the animators' events have run, so a clip player enabled by one of them moves
    // on this same frame, while an animator enabled then waits for the next.
    animations->assign(_animations.begin(), _animations.end());
    for (const Ref<Animation>& r : *animations)
        if (Animation* a = r.get()) a->Advance(scaled);
}

}  // namespace engine
