#pragma once

#include <vector>

#include "characters/TrixyCharacter.h"
#include "dialog/DialogChooser.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// Trixy's waiting hall: each conversation step shows its two answers in a random order; once
// Trixy has run off, the coins she hid lie in a few of the hall's hiding places; when the dragon
// by the gate has all its coins (its onFilled calls OpenExit) the gate swings open.
class C2_Level4 : public engine::Behaviour {
public:
    engine::Ref<DialogChooser> chooser;                      // Trixy's conversation
    engine::Ref<TrixyCharacter> trixy;                        // gone once she has run away
    engine::Ref<engine::GameObject> coinPrefab;              // pickup template of a hidden coin
    std::vector<engine::Ref<engine::Transform>> hidingPlaces;  // where coins may lie
    int coinsCount = 3;                                      // coins hidden, one a place
    engine::Ref<engine::Transform> doorLeft;                 // gate leaves
    engine::Ref<engine::Transform> doorRight;
    engine::Ref<engine::AudioClip> correctSound;             // the dragon is satisfied
    engine::Ref<engine::AudioClip> openDoorSound;            // the gate swings; its length is the swing's

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("chooser", chooser)("trixy", trixy)("coinPrefab", coinPrefab)("hidingPlaces", hidingPlaces)(
            "coinsCount", coinsCount)("doorLeft", doorLeft)("doorRight", doorRight)("correctSound", correctSound)(
            "openDoorSound", openDoorSound);
    }
    static void Methods(engine::MethodTable<C2_Level4>& m) { m("OpenExit", &C2_Level4::OpenExit); }

    // Deals the answers' order and the coins' places.
    void Start() override;
    // Lays the coins out once Trixy is gone.
    void Update() override;

    // The dragon is full: a chime, and 1 s later the gate swings open.
    void OpenExit();

    // The places the coins go to (chosen on the first frame).
    const std::vector<engine::Ref<engine::Transform>>& coinPlaces() const { return _coinPlaces; }
    bool coinsPlaced() const { return _coinsPlaced; }
    bool isExitOpen() const { return _isExitOpen; }

private:
    void PlaceCoins();

    std::vector<engine::Ref<engine::Transform>> _coinPlaces;
    bool _hadTrixy = false;
    bool _coinsPlaced = false;
    bool _isExitOpen = false;
};
