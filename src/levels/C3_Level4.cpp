/*
 * Runs a yard where the marks on the sound wagons are the answer to the puzzle. Start may deal the
 * wagons new places and queues the opening dialog. CheckMarks only reports the verdict of
 * WagonSound and opens nothing itself. OpenDoor plays the chime, requests the ad and starts
 * SwingDoors, which turns the doors after a delay and queues the closing dialog.
 */
#include "levels/C3_Level4.h"

#include <utility>
#include <vector>

#include "core/ListExtensions.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "platform/ads/AdsService.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Keyboard.h"
#include "platform/tween/Tween.h"
#include "trains/WagonSound.h"

ENGINE_REGISTER(C3_Level4);

using namespace engine;

namespace {

constexpr float kDoorDelay = 1.0f;

void Play(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

}  // namespace

void C3_Level4::Start() {
    if (shuffleWagons) ShuffleWagons();
    // Chapter 3 tells this type in its own words (its own sequence, marked for the chapter).
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level1_Door, [] {});
}

void C3_Level4::Update() {
    Keyboard* keyboard = Keyboard::current();
    if (keyboard && keyboard->key(Key::O).wasPressedThisFrame() && SaveManager::debugMode()) OpenDoor();
}

bool C3_Level4::CheckMarks() { return WagonSound::AreMarksRight(); }

void C3_Level4::OpenDoor() {
    Play(correctSound.get());
    AdsService::Bridge().ShowInterstitial("OpenWin", true);
    // The delayed part is a coroutine, so OpenDoor returns at once and the chime gets a second to
    // itself before the doors sound.
    StartCoroutine(SwingDoors());
}

Coroutine C3_Level4::SwingDoors() {
    co_await WaitForSeconds(kDoorDelay);
    // The swing lasts as long as its sound; without a clip it takes 1 second.
    const float duration = openDoorSound ? openDoorSound->length() : 1.0f;
    if (doorLeft) Tween::LocalRotate(doorLeft->transform(), Vector3(0.0f, -90.0f, 0.0f), duration);
    if (doorRight) Tween::LocalRotate(doorRight->transform(), Vector3(0.0f, 90.0f, 0.0f), duration);
    Play(openDoorSound.get());
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::C3_Level4_End, [] {});
}

void C3_Level4::ShuffleWagons() {
    // The wagons trade places, each keeping its sound, its truth and its mark, so a player who
    // comes back has to listen again.
    std::vector<WagonSound*> wagons = FindObjectsOfType<WagonSound>();
    // All places are copied before any wagon moves, since reading them during the loop would pick
    // up positions already overwritten. Position and rotation stay paired, so a wagon also faces
    // the way its new place demands.
    std::vector<std::pair<Vector3, Quaternion>> places;
    for (WagonSound* wagon : wagons) places.emplace_back(wagon->transform()->position(), wagon->transform()->rotation());
    // The list is only reordered, so each place is used once. If A, B, C becomes C, A, B, the
    // first wagon goes to C, the second to A and the third to B.
    places = ListExtensions::Shuffle(places);
    for (size_t i = 0; i < wagons.size(); ++i) {
        wagons[i]->transform()->SetPosition(places[i].first);
        wagons[i]->transform()->SetRotation(places[i].second);
    }
}
