/*
 * Awake makes the code and passes it to whatever displays it in chapters 1 and 2; Start repeats
 * the handover if no receiver was found. PressKey builds up _currentCode, and CheckCode compares
 * it and schedules either OpenDoor and PlayDialog or ClearCode by name. Chapter 3 compares with
 * the static shownCode instead of this scene's _trueCode. WallButtonPressed runs apart from the
 * entry and leaves it untouched.
 */
#include "puzzles/PuzzleKeypad.h"

#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "platform/ads/AdsService.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/input/Keyboard.h"
#include "platform/math/Random.h"
#include "platform/tween/Tween.h"
#include "trains/TrainsController.h"
#include "trains/WagonSpawner.h"

using namespace engine;

ENGINE_REGISTER(PuzzleKeypad);

RunStatic<int> PuzzleKeypad::_gamesPlayed{0};
// Empty means that no phone has shown a code yet in this run.
RunStatic<std::string> PuzzleKeypad::shownCode{std::string()};
RunStatic<bool> PuzzleKeypad::codeShown{false};

namespace {

void Play(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

// Searches the scene when no instance is registered. The result can still be null, so callers test
// it.
DialogSystem* Dialogs() {
    DialogSystem* dialogs = DialogSystem::Instance();
    return dialogs ? dialogs : Object::FindObjectOfType<DialogSystem>();
}

}  // namespace

void PuzzleKeypad::Awake() {
    // The code must exist before it is handed over, and the empty entry then shows as "____" for
    // four digits.
    GenerateTrueCode();
    HandOverCode();
    UpdateDisplay();
    ++_gamesPlayed.value;
}

void PuzzleKeypad::Start() {
    // A scene wakes its objects one after another: a train controller or wagon spawner that
    // woke after the keypad gets the code now, still before any train or wagon comes.
    if (!_codeHandedOver) HandOverCode();
    // The count was taken on creation; the dialog is queued once the dialog system has its sequences.
    if (gameVariantType == GameVariantType::Chapter1 && _gamesPlayed.value == HintAfterGames + 1)
        if (DialogSystem* dialogs = Dialogs()) dialogs->AddSequence(DialogType::Level2_Hint);
}

// The flag stays false when no receiver is found, which makes Start try again. Chapter 3 has no
// receiver here, so both calls do nothing.
void PuzzleKeypad::HandOverCode() {
    if (gameVariantType == GameVariantType::Chapter1) {
        if (auto* trains = FindObjectOfType<TrainsController>()) {
            trains->SetCode(_trueCode);
            _codeHandedOver = true;
        }
    } else if (gameVariantType == GameVariantType::Chapter2) {
        if (auto* spawner = FindObjectOfType<WagonSpawner>()) {
            spawner->SetCode(_trueCode);
            _codeHandedOver = true;
        }
    }
}

void PuzzleKeypad::Update() {
    Keyboard* keyboard = Keyboard::current();
    // Opens the doors directly, without marking the puzzle solved.
    if (keyboard && keyboard->key(Key::O).wasPressedThisFrame() && SaveManager::debugMode()) OpenDoor();
}

void PuzzleKeypad::PressKey(int index) {
    Play(keypadClick.get());
    // After the right code keys only click, so CORRECT stays on the display and the doors are not
    // scheduled twice.
    if (_puzzleSolved) return;
    if (index < 0 || index > 11) {
        Debug::LogWarning("PuzzleKeypad: there is no key " + std::to_string(index));
        return;
    }
    if (index == 11) {
        CheckCode();
    } else if (index == 10) {
        // Keys 10 and 11 are handled before the digit branch, so each typed key adds exactly one
        // character and the string's length is the digit count. Digits beyond codeLength are
        // ignored.
        ClearCode();
    } else if (static_cast<int>(_currentCode.size()) < codeLength) {
        _currentCode += std::to_string(index);
        UpdateDisplay();
    }
}

void PuzzleKeypad::ClearCode() {
    _currentCode.clear();
    UpdateDisplay();
}

void PuzzleKeypad::CheckCode() {
    // In chapter 3 the shown code outlives a restart while _trueCode is made anew: after a phone
    // has shown 4271, 4271 still opens the doors in the restarted level until a phone shows
    // another.
    const std::string& expected = gameVariantType == GameVariantType::Chapter3 ? shownCode.value : _trueCode;
    // Without the empty test, pressing enter with nothing typed would match a shownCode that is
    // still empty.
    if (!_currentCode.empty() && _currentCode == expected) {
        _puzzleSolved = true;
        // A wrong entry's clear may still be pending; it must not wipe CORRECT.
        CancelInvoke("ClearCode");
        if (displayText) displayText->text = "CORRECT";
        Play(correctCodeSound.get());
        Invoke("OpenDoor", OpenDelay);
        Invoke("PlayDialog", OpenDelay);
    } else {
        if (displayText) displayText->text = "WRONG";
        Play(wrongCodeSound.get());
        // The entry itself stays until ClearCode runs, so a full wrong entry takes no new digits
        // during that second unless key 10 clears it.
        Invoke("ClearCode", ClearDelay);
        // Chapter 3 takes nothing until a phone has shown a code: Jack says so, once an attempt.
        if (gameVariantType == GameVariantType::Chapter3 && shownCode.value.empty() && !_didntSeeCodeSaid) {
            _didntSeeCodeSaid = true;
            if (DialogSystem* dialogs = Dialogs()) dialogs->AddSequence(DialogType::C3_Level2_DidntSeeCode, [] {});
        }
    }
}

void PuzzleKeypad::UpdateDisplay() {
    if (!displayText) return;
    std::string shown = _currentCode.substr(0, static_cast<size_t>(std::max(codeLength, 0)));
    // With a length of 4, "37" becomes "37__". The max calls keep a negative length from turning
    // into a huge size_t.
    shown.append(static_cast<size_t>(std::max(codeLength - static_cast<int>(shown.size()), 0)), '_');
    displayText->text = shown;
}

void PuzzleKeypad::GenerateTrueCode() {
    _trueCode.clear();
    // The upper bound is exclusive, so 9 does not occur.
    for (int i = 0; i < codeLength; ++i) _trueCode += std::to_string(Random::Range(1, 9));
}

void PuzzleKeypad::WallButtonPressed() {
    codeShown.value = true;
    PlayerController* player = FindObjectOfType<PlayerController>();
    // Without a player or any template nothing drops, but the steps below still run.
    if (!fallingObjects.empty() && player) {
        const Ref<GameObject>& chosen = fallingObjects[static_cast<size_t>(Random::Range(0, static_cast<int>(fallingObjects.size())))];
        if (chosen) {
            // With the default upDistance of 10, a player at height 2 gets the object at height
            // 12.
            Vector3 at = player->transform()->position() + Vector3::up() * upDistance;
            Instantiate(chosen.get(), at, chosen->transform()->rotation());
        }
    }
    // Chapter 3 switches the camera on itself and queues no dialog; the other chapters hand the
    // camera to the dialog system along with the lines.
    if (gameVariantType == GameVariantType::Chapter3) {
        if (fallingCamera) fallingCamera->gameObject()->SetActive(true);
        if (player) {
            player->SetVisibleCharacter(true);
            // He stays where the drop comes down: walking on blind under the falling camera, he
            // could step out from under it and be left with that view for good.
            player->SetControlsOn(false);
        }
        return;
    }
    if (DialogSystem* dialogs = Dialogs())
        dialogs->AddSequence(DialogType::Level2_WallButtonPressed, {}, fallingCamera.get(), true);
}

void PuzzleKeypad::OpenDoor() {
    float duration = doorOpenSound ? doorOpenSound->length() : 1.0f;
    // Chapter 3 queues its closing lines here, so they also follow the developer shortcut;
    // PlayDialog covers the other two chapters and says nothing in this one.
    if (gameVariantType == GameVariantType::Chapter3)
        if (DialogSystem* dialogs = Dialogs()) dialogs->AddSequence(DialogType::C3_Level2_End, [] {});
    if (doorLeft) Tween::LocalRotate(doorLeft->transform(), Vector3(0.0f, 90.0f, 0.0f), duration);
    if (doorRight) Tween::LocalRotate(doorRight->transform(), Vector3(0.0f, -90.0f, 0.0f), duration);
    Play(doorOpenSound.get());
    AdsService::Bridge().ShowInterstitial("OpenWin", true);
}

// Scheduled with the same delay as OpenDoor, so the lines come as the doors start to move.
void PuzzleKeypad::PlayDialog() {
    DialogSystem* dialogs = Dialogs();
    if (!dialogs) return;
    if (gameVariantType == GameVariantType::Chapter1) dialogs->AddSequence(DialogType::Level2_Solved);
    else if (gameVariantType == GameVariantType::Chapter2) dialogs->AddSequence(DialogType::C2_Level2_End);
}
