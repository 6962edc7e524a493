#pragma once

#include <array>
#include <functional>
#include <vector>

#include "interaction/ILockChecker.h"
#include "interaction/ItemPickup.h"
#include "interaction/Lock.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "trains/IOpenWagonListener.h"
#include "trains/IScaryWagonListener.h"
#include "trains/WagonOpenable.h"

// The pairs game of the second chapter's yard: lays rows of lidded wagons, deals a character
// pair by pair into them (chickens fill the rest), and watches the wagons the player opens two
// at a time. A matched pair vanishes and leaves a key (two chickens leave a monster instead);
// a mismatch shuts again. The exit's leaves swing open a second after its last padlock.
class C2_Level3 : public engine::Behaviour, public IOpenWagonListener, public ILockChecker, public IScaryWagonListener {
public:
    std::vector<engine::Ref<engine::GameObject>> gameCharacters;  // one template per kind of pair
    engine::Ref<engine::GameObject> chickenCharacter;             // filler for the wagons left over
    engine::Ref<engine::GameObject> scaryCharacter;               // kept for the scene; the game does not use it
    engine::Ref<ItemPickup> keyItemPrefab;                        // the key a matched pair leaves
    engine::Ref<engine::AudioClip> wagonDisappearSound;           // a matched pair is gone
    engine::Ref<engine::AudioClip> correctSound;                  // every lock is open
    engine::Ref<engine::AudioClip> openDoorSound;                 // its length is the leaves' swing
    engine::Ref<engine::AudioClip> scarySound;                    // the first monster wakes
    std::vector<engine::Ref<Lock>> locks;                         // the exit's padlocks
    std::vector<engine::Ref<engine::GameObject>> wagonsPrefab;    // wagon looks, picked at random
    engine::Ref<engine::GameObject> doorLeft;                     // exit leaves
    engine::Ref<engine::GameObject> doorRight;
    int distanceBetweenWagons = 8;                                // row spacing along z, units
    int rowsCount = 8;                                            // rows laid: rowsCount / 2 + 1 of them (rounded down)
    float startPosZ = 15.0f;                                      // z of row 0

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("gameCharacters", gameCharacters)("chickenCharacter", chickenCharacter)("scaryCharacter", scaryCharacter)(
            "keyItemPrefab", keyItemPrefab)("wagonDisappearSound", wagonDisappearSound)("correctSound", correctSound)(
            "openDoorSound", openDoorSound)("scarySound", scarySound)("locks", locks)("wagonsPrefab", wagonsPrefab)(
            "doorLeft", doorLeft)("doorRight", doorRight)("distanceBetweenWagons", distanceBetweenWagons)(
            "rowsCount", rowsCount)("startPosZ", startPosZ);
    }
    static void Methods(engine::MethodTable<C2_Level3>& m) {
        m("OnOpen", &C2_Level3::OnOpen)("CheckLocks", &C2_Level3::CheckLocks)(
            "PlayScarySound", &C2_Level3::PlayScarySound)("OpenDoor", &C2_Level3::OpenDoor);
    }

    // Lays the rows and deals the characters.
    void Start() override;
    // Takes up a pair left waiting while more than two wagons stood open.
    void Update() override;

    // A wagon has opened: two open wagons are a pair to judge.
    void OnOpen() override;
    // Every padlock open: the chime, and the leaves a second later.
    void CheckLocks() override;
    // The scare of a waking monster, once per scene.
    void PlayScarySound() override;
    // Swings the leaves open over the door sound's length.
    void OpenDoor();

    // The closed wagons still in play, in deal order.
    const std::vector<engine::Ref<WagonOpenable>>& wagons() const { return _wagons; }

private:
    void LayWagons();
    void DealCharacters();
    // Judges the open wagons when exactly two stand open and no pair is being handled.
    void JudgeOpenWagons();
    void Mismatch(WagonOpenable* a, WagonOpenable* b);
    void Match(WagonOpenable* a, WagonOpenable* b);
    // Shrinks the wagon away; when it is gone it leaves the game, then `done` runs.
    void Vanish(WagonOpenable* wagon, std::function<void()> done);
    void ReleaseMonster(WagonOpenable* wagon);
    void DropKey(engine::Vector3 at);
    void Remove(WagonOpenable* wagon);

    std::vector<engine::Ref<WagonOpenable>> _wagons;
    bool _scarySoundPlayed = false;
    // Wagon x positions of even and odd rows.
    std::array<std::vector<float>, 2> _posesX{{{-1.9f, 1.9f}, {-3.8f, 0.0f, 3.8f}}};
    // A pair is being shut or taken away; the open wagons are not judged meanwhile.
    int _pairsPending = 0;
};
