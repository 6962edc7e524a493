#pragma once

#include <string_view>

namespace engine {

// What an animator layer is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;       // Animator::StringToHash of the state's name
    int fullPathHash = 0;        // of "<layer name>.<state name>"
    int tagHash = 0;
    float length = 0.0f;         // seconds of one play-through at speed 1
    float normalizedTime = 0.0f; // play-throughs so far (1.5: halfway through the second)
    float speed = 1.0f;
    bool loop = false;

    // Whether the state is `name` (or "<layer>.<name>").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

}  // namespace engine
