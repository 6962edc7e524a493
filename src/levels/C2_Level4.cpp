/*
 * Makes its random choices once, in Start: the order of the answers in two-answer groups and the
 * places for the coins. Update then polls for the moment a trixy that was there at Start is gone,
 * and PlaceCoins puts copies of coinPrefab at the places already chosen. OpenExit does not depend
 * on the coins; separate flags let the laying and the opening each happen at most once.
 */
#include "levels/C2_Level4.h"

#include <algorithm>
#include <utility>

#include "core/SoundManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(C2_Level4);

namespace {

constexpr float kDoorDelay = 1.0f;
constexpr float kDefaultSwingSeconds = 1.5f;  // when the door sound is missing

void Play(engine::AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

}  // namespace

void C2_Level4::Start() {
    // The kind answer is not always the left one: a restart asks the same questions anew.
    if (chooser)
        for (DialogGroup& group : chooser->dialogPairs)
            if (group.dialogPairs.size() == 2 && engine::Random::Range(0, 2) == 1)
                std::swap(group.dialogPairs[0], group.dialogPairs[1]);

    std::vector<engine::Ref<engine::Transform>> places;
    for (const engine::Ref<engine::Transform>& place : hidingPlaces)
        if (place) places.push_back(place);
    // A partial shuffle: the first coinsCount entries are the chosen places.
    const int count = std::min(coinsCount, static_cast<int>(places.size()));
    // Each step swaps entry i with a random one from i to the end, so no entry is drawn twice:
    // with 5 places and 3 coins the draws are among 5, 4 and 3.
    for (int i = 0; i < count; ++i)
        std::swap(places[static_cast<size_t>(i)], places[static_cast<size_t>(engine::Random::Range(i, static_cast<int>(places.size())))]);
    _coinPlaces.assign(places.begin(), places.begin() + count);
    // Lets Update tell a trixy that has gone from one never assigned, which would otherwise bring
    // the coins out on the first update.
    _hadTrixy = static_cast<bool>(trixy);
}

void C2_Level4::Update() {
    if (!_coinsPlaced && _hadTrixy && !trixy) PlaceCoins();
}

void C2_Level4::OpenExit() {
    if (_isExitOpen) return;
    _isExitOpen = true;
    Play(correctSound.get());
    const float swing = openDoorSound ? openDoorSound->length() : kDefaultSwingSeconds;
    engine::Ref<C2_Level4> self(this);
    engine::Tween::DelayedCall(kDoorDelay, [self, swing] {
        if (!self) return;
        if (self->doorLeft) engine::Tween::LocalRotate(self->doorLeft.get(), {0, -90, 0}, swing);
        if (self->doorRight) engine::Tween::LocalRotate(self->doorRight.get(), {0, 90, 0}, swing);
        Play(self->openDoorSound.get());
    }).SetTarget(this);
}

void C2_Level4::PlaceCoins() {
    _coinsPlaced = true;
    if (!coinPrefab) return;
    for (const engine::Ref<engine::Transform>& place : _coinPlaces)
        if (place) Instantiate(coinPrefab.get(), place->position(), coinPrefab->transform()->rotation());
}
