#include "dialog/DialogChooser.h"

#include "dialog/DialogSystem.h"
#include "platform/core/Cursor.h"
#include "platform/core/Debug.h"

ENGINE_REGISTER(DialogChooser);

void DialogChooser::Start() { _playerController = FindObjectOfType<IPlayerControls>(); }

void DialogChooser::ShowDialog(int dialogIndex) {
    DialogSystem* system = DialogSystem::Instance();
    if (dialogIndex == -1) {
        engine::Ref<DialogChooser> self(this);
        if (system) system->AddSequence(DialogType::C2_Level4_0, [self] { if (self) self->ShowDialog(0); }, nullptr, false);
        return;
    }
    if (dialogIndex < 0) {
        engine::Debug::LogError("DialogChooser: no conversation step " + std::to_string(dialogIndex));
        return;
    }
    if (dialogIndex >= static_cast<int>(dialogPairs.size())) {
        TellCharacter("RunAway");
        return;
    }
    const DialogGroup& group = dialogPairs[static_cast<size_t>(dialogIndex)];
    auto answerText = [&](size_t answer) {
        if (!system || answer >= group.dialogPairs.size()) return std::string();
        return system->GetDialogFirstPhraseText(group.dialogPairs[answer].dialogType);
    };
    if (variant1) variant1->text = answerText(0);
    if (variant2) variant2->text = answerText(1);
    if (dialogPanel) dialogPanel->SetActive(true);
    _currentDialogIndex = dialogIndex;
    if (_playerController) _playerController->SetControlsOn(false);
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

void DialogChooser::ChooseVariant(int variant) {
    if (_currentDialogIndex < 0 || _currentDialogIndex >= static_cast<int>(dialogPairs.size())) return;
    const DialogGroup& group = dialogPairs[static_cast<size_t>(_currentDialogIndex)];
    if (variant < 0 || variant >= static_cast<int>(group.dialogPairs.size())) {
        engine::Debug::LogError("DialogChooser: no answer " + std::to_string(variant) + " in step " +
                                std::to_string(_currentDialogIndex));
        return;
    }
    const DialogPair answer = group.dialogPairs[static_cast<size_t>(variant)];
    int next = _currentDialogIndex + 1;
    // The callbacks hold a reference: the conversation screen may be gone when they run.
    engine::Ref<DialogChooser> self(this);
    if (DialogSystem* system = DialogSystem::Instance()) {
        if (answer.isDead) system->AddSequence(answer.dialogType, [self] { if (self) self->Dead(); }, nullptr, false);
        else system->AddSequence(answer.dialogType, [self, next] { if (self) self->ShowDialog(next); }, nullptr, false);
    }
    if (dialogPanel) dialogPanel->SetActive(false);
    engine::Cursor::SetVisible(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    if (_playerController) _playerController->SetControlsOn(true);
}

void DialogChooser::Dead() { TellCharacter("BeAngry"); }

void DialogChooser::TellCharacter(const char* method) {
    engine::Object::ForEachComponent(false, [method](engine::Component* component) {
        if (engine::TypeRegistry::NameOf(*component) != "TrixyCharacter") return true;
        if (const engine::MethodEntry* entry = engine::TypeRegistry::FindMethod(*component, method))
            entry->call(*component, engine::CallArg{});
        return false;
    });
}
