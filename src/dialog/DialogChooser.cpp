/*
 * Runs a branching conversation by passing control back and forth with DialogSystem. ShowDialog
 * fills the panel and frees the cursor, Update turns key and gamepad input into a selection or a
 * press, and ChooseVariant queues the chosen sequence. That sequence's end callback shows the next
 * step or calls Dead, so the current step index carries the conversation between calls.
 */
#include "dialog/DialogChooser.h"

#include "dialog/DialogSystem.h"
#include "platform/core/Cursor.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/EventSystem.h"

ENGINE_REGISTER(DialogChooser);

void DialogChooser::Start() { _playerController = FindObjectOfType<IPlayerControls>(); }

void DialogChooser::Update() {
    // Answers shown in frame 100 accept input from frame 101 on.
    if (!dialogPanel || !dialogPanel->activeInHierarchy() || engine::Time::frameCount() <= _shownFrame) return;
    int step = 0;
    bool press = false;
    if (engine::Keyboard* keyboard = engine::Keyboard::current()) {
        auto pressed = [keyboard](engine::Key key) { return keyboard->key(key).wasPressedThisFrame(); };
        if (pressed(engine::Key::Digit1)) return PressVariant(0);
        if (pressed(engine::Key::Digit2)) return PressVariant(1);
        if (pressed(engine::Key::LeftArrow) || pressed(engine::Key::A)) step = -1;
        if (pressed(engine::Key::RightArrow) || pressed(engine::Key::D)) step = 1;
        press = pressed(engine::Key::Enter) || pressed(engine::Key::Space);
    }
    if (engine::Gamepad* pad = engine::Gamepad::current()) {
        const float x = pad->dpad().ReadVector2().x + pad->leftStick().ReadVector2().x;
        // D-pad and stick are summed, and beyond 0.5 either way counts as a push. Holding right
        // gives 1 each frame but moves only on the first; returning to the centre stores 0 and
        // allows the next push.
        const int stick = x > 0.5f ? 1 : x < -0.5f ? -1 : 0;
        if (stick != 0 && stick != _stickStep) step = stick;
        _stickStep = stick;
        press = press || pad->buttonSouth().wasPressedThisFrame();
    }
    // The selection does not wrap: right always means answer 1, left answer 0. It is applied
    // before the press, so both in one frame press the new choice.
    if (step != 0) SelectVariant(step > 0 ? 1 : 0);
    if (press) PressVariant(_selectedVariant);
}

void DialogChooser::ShowDialog(int dialogIndex) {
    DialogSystem* system = DialogSystem::Instance();
    if (dialogIndex == -1) {
        // The greeting may end after this object is destroyed, so the callback checks a reference.
        engine::Ref<DialogChooser> self(this);
        if (system) system->AddSequence(DialogType::C2_Level4_0, [self] { if (self) self->ShowDialog(0); }, nullptr, false);
        return;
    }
    if (dialogIndex < 0) {
        engine::Debug::LogError("DialogChooser: no conversation step " + std::to_string(dialogIndex));
        return;
    }
    // With three groups, steps 0 to 2 show answers and step 3 ends the conversation.
    if (dialogIndex >= static_cast<int>(dialogPairs.size())) {
        TellCharacter("RunAway");
        return;
    }
    const DialogGroup& group = dialogPairs[static_cast<size_t>(dialogIndex)];
    // A missing answer or dialog system gives an empty label.
    auto answerText = [&](size_t answer) {
        if (!system || answer >= group.dialogPairs.size()) return std::string();
        return system->GetDialogFirstPhraseText(group.dialogPairs[answer].dialogType);
    };
    if (variant1) variant1->text = answerText(0);
    if (variant2) variant2->text = answerText(1);
    if (dialogPanel) dialogPanel->SetActive(true);
    _currentDialogIndex = dialogIndex;
    _shownFrame = engine::Time::frameCount();
    SelectVariant(0);
    // Controls stay off and the cursor free until ChooseVariant reverses both.
    if (_playerController) _playerController->SetControlsOn(false);
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

void DialogChooser::ChooseVariant(int variant) {
    if (_currentDialogIndex < 0 || _currentDialogIndex >= static_cast<int>(dialogPairs.size())) return;
    const DialogGroup& group = dialogPairs[static_cast<size_t>(_currentDialogIndex)];
    // Returning here leaves the panel open, so another answer can still be chosen.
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
        // A bad answer leads to Dead instead of a next step; a good one at step 1 leads to
        // ShowDialog(2).
        if (answer.isDead) system->AddSequence(answer.dialogType, [self] { if (self) self->Dead(); }, nullptr, false);
        else system->AddSequence(answer.dialogType, [self, next] { if (self) self->ShowDialog(next); }, nullptr, false);
    }
    // Hiding the panel also stops Update from reading answers while the sequence plays.
    if (dialogPanel) dialogPanel->SetActive(false);
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    engine::Cursor::SetVisible(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    if (_playerController) _playerController->SetControlsOn(true);
}

void DialogChooser::Dead() { TellCharacter("BeAngry"); }

void DialogChooser::SelectVariant(int variant) {
    _selectedVariant = variant;
    if (engine::EventSystem* events = engine::EventSystem::current())
        if (engine::Button* button = ButtonOf(variant)) events->SetSelectedGameObject(button->gameObject());
}

// Without an active button the answer is chosen directly, so keys work even when the label has no
// button above it.
void DialogChooser::PressVariant(int variant) {
    if (engine::Button* button = ButtonOf(variant); button && button->isActiveAndEnabled()) button->Press();
    else ChooseVariant(variant);
}

engine::Button* DialogChooser::ButtonOf(int variant) const {
    const engine::Ref<engine::Text>& label = variant == 0 ? variant1 : variant2;
    return label ? label->GetComponentInParent<engine::Button>() : nullptr;
}

// Matches the class by its registered name, so no character header is needed here. An unregistered
// method is skipped silently, and the search ends at the first match either way.
void DialogChooser::TellCharacter(const char* method) {
    engine::Object::ForEachComponent(false, [method](engine::Component* component) {
        if (engine::TypeRegistry::NameOf(*component) != "TrixyCharacter") return true;
        if (const engine::MethodEntry* entry = engine::TypeRegistry::FindMethod(*component, method))
            entry->call(*component, engine::CallArg{});
        return false;
    });
}
