#pragma once

#include "characters/AnimatedJack.h"

// The Jack in the black coat and sunglasses: given what he wants he rises to float as he goes.
class JackMatrix : public AnimatedJack {
public:
    static constexpr float FloatHeight = 1.2f;     // height he rises to, units
    static constexpr float RiseDuration = 0.3f;    // seconds

    // Walks to his place and rises to FloatHeight over RiseDuration.
    void Interact() override;
};
