#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"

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

// Counts the one-shot sounds the sound manager makes. Each copy removes itself when its clip
// ends, so Update() is called every frame (or before each look) to see them while they live.
class OneShotTally {
public:
    void Update() {
        if (SoundManager* manager = SoundManager::Instance())
            for (engine::Transform* child : manager->transform()->children())
                _seen.emplace(child->gameObject()->GetInstanceID(), child->gameObject()->name());
    }
    // One-shots of `clip` made so far.
    int Played(const engine::AudioClip* clip) {
        Update();
        int n = 0;
        for (const auto& [id, name] : _seen) n += name == clip->name() ? 1 : 0;
        return n;
    }

private:
    std::map<uint64_t, std::string> _seen;
};

}  // namespace test
