/*
 * Plays a state's sound on the player's source, skipping a missing clip or source.
 */
#include "player/states/PlayerState.h"

#include "player/Player.h"

namespace Vesk {

void PlayerState::PlaySound(engine::AudioClip* clip) {
    if (!clip) return;
    if (engine::AudioSource* source = player->AudioSource()) source->PlayOneShot(clip);
}

}  // namespace Vesk
