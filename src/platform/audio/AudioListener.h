#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// The ears of the scene, usually on the player's camera. The first enabled one is used.
class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Master volume of everything heard (0..1).
    static float volume();
    static void SetVolume(float volume);
    // Pauses every source that does not ignore the pause.
    static bool pause();
    static void SetPause(bool pause);
};

}  // namespace engine
