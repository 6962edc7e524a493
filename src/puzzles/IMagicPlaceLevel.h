#pragma once

class MagicPlace;

// The magic-place level's script as its places see it: a place the player stepped on asks it
// whether the step was right. The level script lives with the levels, which may include the
// puzzles but not the other way round.
class IMagicPlaceLevel {
public:
    virtual ~IMagicPlaceLevel() = default;

    // The player has just stepped onto `place`.
    virtual void ActivatePlace(MagicPlace* place) = 0;
};
