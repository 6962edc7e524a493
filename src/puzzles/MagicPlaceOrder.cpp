/*
 * Compares each step with a fixed order, extending the attempt while steps fit and clearing it
 * when one does not.
 */
#include "puzzles/MagicPlaceOrder.h"

void MagicPlaceOrder::SetPlaces(std::vector<MagicPlace*> places) {
    _places.assign(places.begin(), places.end());
    Reset();
}

MagicPlaceOrder::Step MagicPlaceOrder::Activate(MagicPlace* place) {
    // The number of places activated is also the index of the next one: after two right steps,
    // only _places[2] fits.
    const size_t next = _activated.size();
    if (place && next < _places.size() && _places[next].get() == place) {
        _activated.emplace_back(place);
        place->SetLightAuraActive(true);
        return Step::Lit;
    }
    Reset();
    return Step::Reset;
}

void MagicPlaceOrder::Reset() {
    _activated.clear();
    DarkenAll();
}

void MagicPlaceOrder::DarkenAll() {
    for (const engine::Ref<MagicPlace>& place : _places)
        if (place) place->SetLightAuraActive(false);
}
