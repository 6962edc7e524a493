#pragma once

#include <vector>

#include "characters/IJackGathering.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

class AnimatedJack;

// Chapter 2, level 1: five lost Jacks, each given what it wants, walk to their places; the fifth
// to arrive starts the epic scene, where they merge into a giant Jack who runs off and breaks
// the exit open.
class C2_Level1 : public engine::Behaviour, public IJackGathering {
public:
    std::vector<engine::Ref<engine::Transform>> jacksPositions;  // each Jack's place by its jackIndex; entry 2 is the gathering point
    engine::Ref<engine::GameObject> explosionPrefab;   // template of the blast where the giant appears
    engine::Ref<engine::GameObject> explosionPrefab2;  // template of the blast at the door
    engine::Ref<engine::GameObject> bigJack;           // the giant Jack, inactive until the merge; animator trigger "Run"
    engine::Ref<engine::AudioClip> clipExplosion;
    engine::Ref<engine::AudioClip> clipEpic;
    engine::Ref<engine::AudioClip> clipEpic2;
    engine::Ref<engine::GameObject> door;              // the exit the giant breaks
    engine::Ref<engine::Transform> endPos;             // where the giant runs to
    engine::Ref<engine::GameObject> epicCamera;        // the cutscene camera

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("jacksPositions", jacksPositions)("explosionPrefab", explosionPrefab)("explosionPrefab2", explosionPrefab2);
        v("bigJack", bigJack)("clipExplosion", clipExplosion)("clipEpic", clipEpic)("clipEpic2", clipEpic2);
        v("door", door)("endPos", endPos)("epicCamera", epicCamera);
    }
    static void Methods(engine::MethodTable<C2_Level1>& m) { m("StartEpicScene", &C2_Level1::StartEpicScene); }

    // Seconds of each step of the epic scene.
    static constexpr float IntroDuration = 2.0f;
    static constexpr float GatherDuration = 1.0f;
    static constexpr float MergedDuration = 10.0f;
    static constexpr float RunDuration = 6.0f;
    static constexpr float CameraTurnDuration = 1.0f;
    static constexpr float AfterDoorDuration = 2.0f;
    static constexpr float CameraHeading = -70.0f;  // degrees the camera turns to as the giant runs

    // Counts an arrived Jack; the fifth starts the epic scene (a Jack used twice counts twice).
    void AddJack(AnimatedJack* jack) override;
    engine::Transform* JackPosition(int jackIndex) override;
    // Plays the merge and the giant's run, then gives the controls back with the end lines.
    void StartEpicScene();

    int arrivedCount() const { return static_cast<int>(_jacks.size()); }
    bool epicScenePlaying() const { return _epicScenePlaying; }

private:
    engine::Coroutine EpicScene();
    void PlayClip(engine::AudioClip* clip);
    void Explode(engine::GameObject* prefab, engine::Vector3 at);

    std::vector<engine::Ref<AnimatedJack>> _jacks;
    bool _epicScenePlaying = false;
};
