#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "puzzles/MagicPlace.h"

// The order in which the star level's places must be stepped on, for the level script to own:
// the next place in order lights; any other step (out of order, or back onto a lit place)
// darkens them all and does not count, so the player starts again from the first.
class MagicPlaceOrder {
public:
    enum class Step {
        Lit,    // the place was the next in order and is lit now
        Reset,  // a wrong step: nothing is lit any more
    };

    // The places in step order; none is lit.
    void SetPlaces(std::vector<MagicPlace*> places);
    // The player stepped onto `place`.
    Step Activate(MagicPlace* place);
    // Every place dark and the attempt cleared.
    void Reset();
    // Every place dark, the attempt kept: the next step onto any place only clears it.
    void DarkenAll();

    bool AllActivated() const { return !_places.empty() && _activated.size() == _places.size(); }
    const std::vector<engine::Ref<MagicPlace>>& places() const { return _places; }
    const std::vector<engine::Ref<MagicPlace>>& activated() const { return _activated; }

private:
    std::vector<engine::Ref<MagicPlace>> _places;
    std::vector<engine::Ref<MagicPlace>> _activated;
};
