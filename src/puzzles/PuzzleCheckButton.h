#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SkinnedMeshRenderer.h"

class PuzzleWalkMark;

// The picture level's check button: a press counts the wagons' pictures. Wrong, it buzzes and
// springs back after 0.5 s (the first time Jack also says the door won't open and, without a
// spray, that he needs one); right, it stays down for good, chimes and the door opens.
class PuzzleCheckButton : public InterObject {
public:
    engine::Ref<engine::AudioClip> buttonSound;                // played on each press
    engine::Ref<engine::AudioClip> errorSound;                 // 0.5 s after a wrong press
    engine::Ref<engine::AudioClip> successSound;               // 1 s after the right press
    engine::Ref<engine::SkinnedMeshRenderer> buttonRenderer;   // its first blend shape at 100 shows the button pressed

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("buttonSound", buttonSound)("errorSound", errorSound)("successSound", successSound)(
            "buttonRenderer", buttonRenderer);
    }
    static void Methods(engine::MethodTable<PuzzleCheckButton>& m) {
        InterObject::Methods(m);
        m("PlayDialog1", &PuzzleCheckButton::PlayDialog1)("PlayDialogSpray", &PuzzleCheckButton::PlayDialogSpray)(
            "PlayDialogSuccess", &PuzzleCheckButton::PlayDialogSuccess)("PlayErrorSound", &PuzzleCheckButton::PlayErrorSound)(
            "PlaySuccessSound", &PuzzleCheckButton::PlaySuccessSound)("UnpressButton", &PuzzleCheckButton::UnpressButton);
    }

    // Finds the scene's picture puzzle.
    void Awake() override;

    // Presses the button and checks the pictures; ignored while it is down.
    void Interact() override;

    // The timed steps of a press.
    void PlayDialog1();
    void PlayDialogSpray();
    void PlayDialogSuccess();
    void PlayErrorSound();
    void PlaySuccessSound();
    void UnpressButton();

    bool isButtonPressed() const { return _isButtonPressed; }
    bool dialogPlayed() const { return _dialogPlayed; }

private:
    void SetPressed(bool pressed);

    engine::Ref<PuzzleWalkMark> _puzzleWalkMark;
    bool _dialogPlayed = false;
    bool _isButtonPressed = false;
};
