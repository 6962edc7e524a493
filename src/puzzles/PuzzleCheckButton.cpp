/*
 * A press asks the walk-mark puzzle for a verdict and schedules the follow-up through Invoke, by
 * names that must match those registered in Methods. _isButtonPressed locks the button from the
 * press until UnpressButton runs, and a right press never schedules that. The first wrong press
 * also leads through PlayDialog1 to PlayDialogSpray, which runs when the door lines end.
 */
#include "puzzles/PuzzleCheckButton.h"

#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/ConditionManager.h"
#include "interaction/Inventory.h"
#include "platform/physics/Collider.h"
#include "puzzles/PuzzleWalkMark.h"

using namespace engine;

ENGINE_REGISTER(PuzzleCheckButton);

namespace {

void Play(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

void SetFlag(LevelCondition condition, bool value) {
    if (ConditionManager* conditions = ConditionManager::Instance()) conditions->SetCondition(condition, value);
}

void Say(DialogType type, std::function<void()> after = {}) {
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(type, std::move(after));
}

}  // namespace

void PuzzleCheckButton::Awake() { _puzzleWalkMark = FindObjectOfType<PuzzleWalkMark>(); }

void PuzzleCheckButton::Interact() {
    if (_isButtonPressed) return;
    _isButtonPressed = true;
    SetFlag(LevelCondition::Level1_ButtonPressed, true);
    Play(buttonSound.get());
    SetPressed(true);
    // Without a walk-mark puzzle in the scene the press counts as wrong.
    const bool right = _puzzleWalkMark && _puzzleWalkMark->CheckPuzzle();
    if (right) {
        SetFlag(LevelCondition::Level1_WagonsFilled, true);
        // Solved for good: nothing left to press.
        if (Collider* collider = GetComponent<Collider>()) Destroy(collider);
        Invoke("PlaySuccessSound", 1.0f);
        Invoke("PlayDialogSuccess", 1.0f);
        return;
    }
    // Written on a wrong press too, so the flag holds the latest verdict.
    SetFlag(LevelCondition::Level1_WagonsFilled, false);
    if (!_dialogPlayed) {
        // Set when the lines are scheduled, so later wrong presses only buzz and spring back.
        _dialogPlayed = true;
        Invoke("PlayDialog1", 0.5f);
    }
    Invoke("PlayErrorSound", 0.5f);
    Invoke("UnpressButton", 0.5f);
}

void PuzzleCheckButton::PlayDialog1() {
    // The lines end some time later, so the button is held through a Ref and tested before the
    // call.
    Say(DialogType::Level1_Door, [self = Ref<PuzzleCheckButton>(this)] {
        if (self) self->PlayDialogSpray();
    });
}

void PuzzleCheckButton::PlayDialogSpray() {
    // Asked when the door lines end: a player who has found the spray meanwhile is not told.
    Inventory* inventory = FindObjectOfType<Inventory>();
    // With no inventory in the scene the player counts as having no spray.
    if (!inventory || !inventory->HasItem(ItemType::Spray)) Say(DialogType::Level1_FindSpray);
}

void PuzzleCheckButton::PlayDialogSuccess() { Say(DialogType::Level1_Solved); }

void PuzzleCheckButton::PlayErrorSound() { Play(errorSound.get()); }

void PuzzleCheckButton::PlaySuccessSound() { Play(successSound.get()); }

void PuzzleCheckButton::UnpressButton() {
    _isButtonPressed = false;
    SetPressed(false);
}

void PuzzleCheckButton::SetPressed(bool pressed) {
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, pressed ? 100.0f : 0.0f);
}
