/*
 * Builds, in code, the scene that dialog tests run in, with helpers to add sequences, step frames
 * and read what the player would see. SetUp creates the player and the dialog system, wires their
 * references by hand and empties the sequence list, so that later sequences come from AddAsset. A
 * test then starts dialog, advances it with StepUntil and reads the scene through the small query
 * methods. The pointers are null until SetUp has run, so a derived fixture must call it before
 * touching them.
 */
#pragma once

#include <string>
#include <vector>

#include "EngineTest.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace test {

// One phrase of a code-made sequence: a silent clip of `seconds`.
struct Line {
    std::string subtitle;
    float seconds = 0.5f;
    bool blockInput = false;
    float delay = 0.0f;
    DialogCharacter character = DialogCharacter::Jack;
};

// A level-like scene: the player (controller, body model, on-screen controls, camera) and
// the dialog system with its voice source and subtitle label. Sequences are made in code.
class DialogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* playerObject = engine::GameObject::Create("Player");
        playerObject->SetTag("Player");
        engine::GameObject* cameraObject = engine::GameObject::Create("PlayerCamera", playerObject->transform());
        playerCamera = cameraObject->AddComponent<engine::Camera>();
        body = engine::GameObject::Create("Body", playerObject->transform());
        // Hidden from the start, so BodyVisible() is false until something turns the body on.
        body->SetActive(false);
        controls = engine::GameObject::Create("Controls");
        player = playerObject->AddComponent<PlayerController>();
        player->characterObject = body;
        player->uiCanvas = controls;

        engine::GameObject* label = engine::GameObject::Create("Subtitle");
        subtitle = label->AddComponent<engine::Text>();
        engine::GameObject* dialogObject = engine::GameObject::Create("DialogSystem");
        voice = dialogObject->AddComponent<engine::AudioSource>();
        voice->playOnAwake = false;
        system = dialogObject->AddComponent<DialogSystem>();
        system->audioSource = voice;
        system->subtitleText = subtitle;
        system->playerCamera = playerCamera;
        // Only the sequences a test makes: the game's own lines share their types.
        system->dialogSequences().clear();

        cutscene = MakeCamera("Cutscene");
        cutscene2 = MakeCamera("Cutscene2");
    }

    engine::Camera* MakeCamera(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* camera = go->AddComponent<engine::Camera>();
        // Cutscene cameras begin inactive, which leaves the player's camera as the one active
        // camera this scene sets up.
        go->SetActive(false);
        return camera;
    }

    // Adds a sequence of `type` to the dialog system.
    DialogSequence* AddAsset(DialogType type, const std::vector<Line>& phrases) {
        auto* sequence = new DialogSequence();
        // The sequence comes from a bare new and nothing here deletes it; Resources takes it over
        // before the dialog system refers to it.
        engine::Resources::Adopt(sequence);
        sequence->SetName(engine::EnumName(type));
        sequence->dialogType = type;
        for (const Line& p : phrases) {
            DialogPhrase phrase;
            phrase.subtitle = p.subtitle;
            phrase.character = p.character;
            phrase.blockInput = p.blockInput;
            phrase.delay = p.delay;
            // The clip is named after the type and the subtitle, so phrases that share both also
            // share a clip name.
            phrase.audioClip = engine::AudioClip::CreateSilence(engine::EnumName(type) + "_" + p.subtitle, p.seconds);
            sequence->phrases.push_back(phrase);
        }
        system->dialogSequences().emplace_back(sequence);
        return sequence;
    }

    // Steps frames until `done` holds; false after `limit` frames.
    template <class F>
    bool StepUntil(F done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no step. With
        // the default limit there are at most 600 steps and 601 tests, the last one after the
        // final step.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    bool ControlsOn() const { return controls->activeSelf(); }
    bool BodyVisible() const { return body->activeSelf(); }
    bool PlayerCameraOn() const { return playerCamera->gameObject()->activeSelf(); }
    // This is a reference to the label's own text, so it changes as frames step; copy it to
    // compare an earlier value.
    const std::string& Subtitle() const { return subtitle->text; }

    DialogSystem* system = nullptr;
    PlayerController* player = nullptr;
    engine::Camera* playerCamera = nullptr;
    engine::Camera* cutscene = nullptr;
    engine::Camera* cutscene2 = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* controls = nullptr;
    engine::Text* subtitle = nullptr;
    engine::AudioSource* voice = nullptr;
};

}  // namespace test
