#pragma once

#include <vector>

#include "dialog/DialogGroup.h"
#include "dialog/IPlayerControls.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// A two-answer conversation: each step shows two replies on buttons; the chosen one plays
// its sequence and leads to the next step, or makes the character angry.
class DialogChooser : public engine::Behaviour {
public:
    engine::Ref<engine::Text> variant1;              // label of the first answer button
    engine::Ref<engine::Text> variant2;              // label of the second answer button
    engine::Ref<engine::GameObject> dialogPanel;     // the answer panel
    std::vector<DialogGroup> dialogPairs;            // one group per conversation step

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("variant1", variant1)("variant2", variant2)("dialogPanel", dialogPanel)("dialogPairs", dialogPairs)(
            "_currentDialogIndex", _currentDialogIndex);
    }
    static void Methods(engine::MethodTable<DialogChooser>& m) {
        m("ShowDialog", &DialogChooser::ShowDialog)("ChooseVariant", &DialogChooser::ChooseVariant)(
            "Dead", &DialogChooser::Dead);
    }

    void Start() override;
    // While the answers show: arrows, A/D, the d-pad or the left stick pick one, Enter, Space or
    // the gamepad's south button press it; 1 and 2 press an answer at once.
    void Update() override;

    // Shows the answers of step `dialogIndex`; -1 opens the conversation with its greeting,
    // a step past the last one ends it.
    void ShowDialog(int dialogIndex);
    // Plays answer `variant` (0 or 1) of the current step and moves on.
    void ChooseVariant(int variant);
    // The conversation went wrong: the character gets angry.
    void Dead();

    // The step being shown.
    int currentDialogIndex() const { return _currentDialogIndex; }
    // The answer that keys and the gamepad press (0 or 1) while the answers show.
    int selectedVariant() const { return _selectedVariant; }

private:
    // Calls a no-argument method of the scene's story character by name; that character
    // class lives with the characters and registers these methods.
    static void TellCharacter(const char* method);
    // Marks answer `variant` as the one keys and the gamepad press, and shows it selected.
    void SelectVariant(int variant);
    // Presses answer `variant` as a click on its button would (its sounds included).
    void PressVariant(int variant);
    engine::Button* ButtonOf(int variant) const;

    int _currentDialogIndex = 0;
    int _selectedVariant = 0;
    int _shownFrame = -1;   // the press that ended the last line must not answer too
    int _stickStep = 0;     // the stick's last direction, so that one push moves once
    engine::InterfaceRef<IPlayerControls> _playerController;
};
