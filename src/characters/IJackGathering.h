#pragma once

namespace engine {
class Transform;
}
class AnimatedJack;

// The level script of the Jacks' scene, as a Jack sees it (the script lives with the levels,
// which may include the characters but not the other way round).
class IJackGathering {
public:
    virtual ~IJackGathering() = default;

    // The place of the Jack with this index; null when the scene has none.
    virtual engine::Transform* JackPosition(int jackIndex) = 0;
    // A Jack has reached its place.
    virtual void AddJack(AnimatedJack* jack) = 0;
};
