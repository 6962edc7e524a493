/*
 * Starts a one-second fade to silence, then runs the inherited interaction.
 */
#include "characters/JackDancing.h"

ENGINE_REGISTER(JackDancing);

void JackDancing::Interact() {
    if (audioSource) engine::Tween::Volume(audioSource.get(), 0.0f, 1.0f);
    AnimatedJack::Interact();
}
