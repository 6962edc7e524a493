#pragma once

#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace test {

// The scene's sound manager, playing one-shots through a silent template "OneShot", as the
// level shell's does.
inline SoundManager* MakeSoundManager() {
    engine::GameObject* oneShot = engine::Resources::CreateTemplate("OneShot");
    oneShot->AddComponent<engine::AudioSource>()->playOnAwake = false;
    SoundManager* sound = engine::GameObject::Create("Sounds")->AddComponent<SoundManager>();
    sound->soundPrefab = oneShot;
    return sound;
}

}  // namespace test
