#pragma once

#include <string>

#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Enum.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace test {

// A dialog system with its voice, subtitle label and player camera, as a level has one.
inline DialogSystem* MakeDialogSystem(engine::Camera* playerCamera) {
    auto* dialogs = engine::GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
    auto* voice = dialogs->gameObject()->AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    dialogs->audioSource = voice;
    dialogs->subtitleText = engine::GameObject::Create("Subtitle")->AddComponent<engine::Text>();
    dialogs->playerCamera = playerCamera;
    return dialogs;
}

// A one-phrase sequence of `type` when the dialog system has none (the shipped dialogs may not
// carry every type yet), so that queueing it can be seen.
inline void EnsureSequence(DialogSystem* dialogs, DialogType type, float seconds = 0.5f) {
    if (!dialogs->GetDialogFirstPhraseText(type).empty()) return;
    auto* sequence = new DialogSequence();
    engine::Resources::Adopt(sequence);
    sequence->SetName(engine::EnumName(type));
    sequence->dialogType = type;
    DialogPhrase phrase;
    phrase.subtitle = engine::EnumName(type);
    phrase.audioClip = engine::AudioClip::CreateSilence(engine::EnumName(type) + "_StandIn", seconds);
    sequence->phrases.push_back(phrase);
    dialogs->dialogSequences().emplace_back(sequence);
}

}  // namespace test
