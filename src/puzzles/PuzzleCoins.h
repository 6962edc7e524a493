#pragma once

#include <vector>

#include "interaction/ItemPickup.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "puzzles/Laptop.h"
#include "puzzles/MouthCoinKeeper.h"
#include "trains/IScaryWagonListener.h"
#include "trains/Wagon.h"

// The coin puzzle of the freight yard: lays out a random line of ten wagons (four with coins,
// six with monsters) in facing pairs, hands the player the spray, and opens the double door
// once every mouth on the wall holds a coin.
class PuzzleCoins : public engine::Behaviour, public IScaryWagonListener {
public:
    // Wagons of kind Coin in the line.
    static constexpr int CoinsWagonCount = 4;
    // Wagons laid out.
    static constexpr int WagonsCount = 10;

    engine::Ref<engine::Transform> roadParent;                 // parent of the laid-out wagons
    engine::Ref<engine::Transform> firstWagonPlace;            // the line starts at its world x
    std::vector<engine::Ref<engine::GameObject>> wagonsPrefab;  // wagon template per WagonType value
    float distanceBetweenWagons = 7.0f;                        // spacing of the pairs along the line, units
    engine::Ref<ItemPickup> sprayItem;                         // the spray the player starts with
    std::vector<engine::Ref<MouthCoinKeeper>> coinKeepers;     // the mouths that must all hold a coin
    engine::Ref<Laptop> laptop;                                // the mark-showing laptop
    engine::Ref<engine::Transform> doorLeft;                   // door leaves
    engine::Ref<engine::Transform> doorRight;
    engine::Ref<engine::AudioClip> doorOpenSound;              // its length is the door's swing
    engine::Ref<engine::AudioClip> successSound;               // every mouth is fed
    engine::Ref<engine::AudioClip> scarySound;                 // the first monster wakes

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("roadParent", roadParent)("firstWagonPlace", firstWagonPlace)("wagonsPrefab", wagonsPrefab)(
            "distanceBetweenWagons", distanceBetweenWagons)("sprayItem", sprayItem)("coinKeepers", coinKeepers)(
            "laptop", laptop)("doorLeft", doorLeft)("doorRight", doorRight)("doorOpenSound", doorOpenSound)(
            "successSound", successSound)("scarySound", scarySound);
    }
    static void Methods(engine::MethodTable<PuzzleCoins>& m) {
        m("CheckCoins", &PuzzleCoins::CheckCoins)("ShowMarks", &PuzzleCoins::ShowMarks)(
            "PlayScarySound", &PuzzleCoins::PlayScarySound)("OpenDoor", &PuzzleCoins::OpenDoor)(
            "SettingWagons", &PuzzleCoins::SettingWagons);
    }

    // Lays out the line, gives the spray, hangs ladders and laptop on their wagons.
    void Awake() override;
    // The second start in a run brings the hint.
    void Start() override;

    // Opens the door a second after the last mouth is fed.
    void CheckCoins();
    // Shows the mark of every wagon.
    void ShowMarks();
    // The scare, once per scene.
    void PlayScarySound() override;
    // Swings the leaves open over the door sound's length.
    void OpenDoor();
    // Deals the kinds out again over the wagons found: four coins, the rest monsters that fall
    // loose. Not called by the game itself; scenes may.
    void SettingWagons();

    // The kinds in lay-out order, and every wagon of the scene (shuffled).
    const std::vector<WagonType>& WagonTypes() const { return _wagonTypes; }
    const std::vector<engine::Ref<Wagon>>& Wagons() const { return _wagons; }
    // Starts of a coin-puzzle scene in this run of the program.
    static int GameOverCount() { return _gameOverCount.value; }

private:
    void LayOut();
    // Makes `child` a child of the "wagon" part of the nearest wagon, where it stays in the world.
    void AttachToNearestWagon(engine::Transform* child);

    std::vector<engine::Ref<Wagon>> _wagons;
    std::vector<WagonType> _monsters = {WagonType::MonsterChicken, WagonType::MonsterSpider};
    std::vector<WagonType> _wagonTypes;
    bool _scarySoundPlayed = false;
    static engine::RunStatic<int> _gameOverCount;
};
