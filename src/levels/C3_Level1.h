#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "puzzles/IRoadLevel.h"

class HandItem;
class RoadPack;

// The road of chapter 3: stretches of weather one after another, each with wall marks to paint.
// Each stretch has a plate with its progress ("2 / 3") that turns to the done picture once all
// its marks are painted; the door at the end opens only when every stretch is done and the
// player comes up to it.
class C3_Level1 : public engine::Behaviour, public IRoadLevel {
public:
    engine::Ref<HandItem> itemToEquip;                          // given (and put in the hand) on the first frame
    std::vector<engine::Ref<RoadPack>> roadPacks;               // the stretches, in the order of the plates
    engine::Ref<RoadPack> mainPack;                             // the weather applied at the start
    std::vector<engine::Ref<engine::Renderer>> doneRenderers;   // one plate per stretch
    std::vector<engine::Ref<engine::TextMesh>> doneTextMeshses; // one progress label per stretch
    engine::Ref<engine::Texture2D> doneTexture;                 // shown on a finished stretch's plate
    engine::Ref<engine::AudioClip> doorOpenSound;               // its length is the doors' turn
    engine::Ref<engine::Transform> doorLeft;
    engine::Ref<engine::Transform> doorRight;

    void Fields(engine::FieldVisitor& v) override;
    static void Methods(engine::MethodTable<C3_Level1>& m) {
        m("CheckMarks", &C3_Level1::CheckMarks)("CheckOpenDoor", &C3_Level1::CheckOpenDoor)(
            "OpenDoor", &C3_Level1::OpenDoor)("GetDamage", &C3_Level1::GetDamage)("EnterPack", &C3_Level1::EnterPack);
    }

    // Applies the main weather, gives the item and queues the opening lines.
    void Start() override;
    // The developer's O opens the door at once (debug mode only).
    void Update() override;

    // Refreshes every stretch's label and plate; true when every stretch is done.
    bool CheckMarks() override;
    // Opens the door when every stretch is done (the scene's trigger before the door).
    void CheckOpenDoor();
    // Swings the doors open and queues the closing lines.
    void OpenDoor();
    // A hazard of the scene: kills the player.
    void GetDamage();
    // The player walks into stretch `index`: its weather, unless it is already the current one
    // (the current pack applied again would only fall silent).
    void EnterPack(int index);

    bool isDoorOpened() const { return _isDoorOpened; }

private:
    bool _isDoorOpened = false;
};
