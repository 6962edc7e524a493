// Dialog files: the input is one more sequence of the "Dialogs" folder. A good one is asked
// for on a dialog system and played, a phrase skipped every few frames.

#include "FuzzSupport.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& assets = fuzz::AssetMirror();
    fuzz::WriteFile(assets / "resources" / "Dialogs" / "Fuzz.json", fuzz::Text(data, size));
    fuzz::Session session(assets);
    DialogSequence* sequence = engine::Resources::Load<DialogSequence>("Dialogs/Fuzz");
    if (!sequence) return 0;
    engine::GameObject* go = engine::GameObject::Create("Dialogs");
    auto* dialogs = go->AddComponent<DialogSystem>();
    dialogs->audioSource = go->AddComponent<engine::AudioSource>();
    dialogs->AddSequence(sequence->dialogType, [] {}, nullptr, false);
    session.Step(3);
    const size_t skips = std::min<size_t>(sequence->phrases.size() + 1, 32);
    for (size_t i = 0; i < skips; ++i) {
        dialogs->SkipCurrentPhrase();
        session.Step(2);
    }
    return 0;
}
