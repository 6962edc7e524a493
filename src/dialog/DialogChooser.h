#pragma once

#include <vector>

#include "dialog/DialogGroup.h"
#include "dialog/IPlayerControls.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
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

    // Shows the answers of step `dialogIndex`; -1 opens the conversation with its greeting,
    // a step past the last one ends it.
    void ShowDialog(int dialogIndex);
    // Plays answer `variant` (0 or 1) of the current step and moves on.
    void ChooseVariant(int variant);
    // The conversation went wrong: the character gets angry.
    void Dead();

    // The step being shown.
    int currentDialogIndex() const { return _currentDialogIndex; }

private:
    // Calls a no-argument method of the scene's story character by name; that character
    // class lives with the characters and registers these methods.
    static void TellCharacter(const char* method);

    int _currentDialogIndex = 0;
    engine::InterfaceRef<IPlayerControls> _playerController;
};
