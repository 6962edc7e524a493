#pragma once

#include <string>
#include <vector>

#include "core/GameVariantType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

// The keypad of each chapter's second level: a random code is made when the level starts and
// shown elsewhere (on passing trains in chapter 1, on rising wagons in chapter 2, on a phone in
// chapter 3); typing it opens a double door. The wall button next to it is a trap that drops
// something heavy on the player.
class PuzzleKeypad : public engine::Behaviour {
public:
    int codeLength = 4;                                            // digits in the code
    GameVariantType gameVariantType = GameVariantType::Chapter1;   // which chapter's keypad it is
    engine::Ref<engine::TextMesh> displayText;                     // the keypad's display
    engine::Ref<engine::GameObject> doorLeft;                      // door leaf turned to (0, 90, 0)
    engine::Ref<engine::GameObject> doorRight;                     // door leaf turned to (0, -90, 0)
    engine::Ref<engine::AudioClip> doorOpenSound;                  // its length is the doors' swing time
    engine::Ref<engine::AudioClip> keypadClick;                    // every key press
    engine::Ref<engine::AudioClip> wrongCodeSound;                 // a wrong entry
    engine::Ref<engine::AudioClip> correctCodeSound;               // the right entry
    std::vector<engine::Ref<engine::GameObject>> fallingObjects;   // templates the wall button drops, one picked at random
    float upDistance = 10.0f;                                      // height above the player the dropped object starts, units
    engine::Ref<engine::Camera> fallingCamera;                     // watches the fall

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("codeLength", codeLength)("gameVariantType", gameVariantType)("displayText", displayText)("doorLeft", doorLeft)(
            "doorRight", doorRight)("doorOpenSound", doorOpenSound)("keypadClick", keypadClick)(
            "wrongCodeSound", wrongCodeSound)("correctCodeSound", correctCodeSound)("fallingObjects", fallingObjects)(
            "upDistance", upDistance)("fallingCamera", fallingCamera);
    }
    static void Methods(engine::MethodTable<PuzzleKeypad>& m) {
        m("PressKey", &PuzzleKeypad::PressKey)("ClearCode", &PuzzleKeypad::ClearCode)(
            "CheckCode", &PuzzleKeypad::CheckCode)("UpdateDisplay", &PuzzleKeypad::UpdateDisplay)(
            "WallButtonPressed", &PuzzleKeypad::WallButtonPressed)("OpenDoor", &PuzzleKeypad::OpenDoor)(
            "PlayDialog", &PuzzleKeypad::PlayDialog);
    }

    // Seconds from the right code to the doors, and from a wrong one to the cleared display.
    static constexpr float OpenDelay = 2.0f;
    static constexpr float ClearDelay = 1.0f;
    // Keypad scene starts (any chapter) after which the chapter-1 keypad gives its hint.
    static constexpr int HintAfterGames = 3;

    // Makes the code, hands it to the level's trains or wagons, shows the empty entry.
    void Awake() override;
    // The hint dialog, once the dialog system is up.
    void Start() override;
    // The developer shortcut: O opens the doors (debug mode only).
    void Update() override;

    // A key: 0-9 type that digit, 10 clears, 11 enters. Every press clicks.
    void PressKey(int index);
    void ClearCode();
    // Compares the entry with the code: CORRECT opens the doors after 2 s, WRONG clears after 1 s.
    void CheckCode();
    // Typed digits, then "_" for each one still missing.
    void UpdateDisplay();
    // A fresh code of codeLength digits from 1 to 8.
    void GenerateTrueCode();
    // The trap: drops one of fallingObjects on the player and shows the fall.
    void WallButtonPressed();
    // Swings both leaves open with their sound.
    void OpenDoor();
    // The closing dialog of the chapter's level.
    void PlayDialog();

    // The code the level made.
    const std::string& GetCode() const { return _trueCode; }
    const std::string& currentCode() const { return _currentCode; }
    bool puzzleSolved() const { return _puzzleSolved; }
    // Keypad scenes started in this run of the program, any chapter.
    static int gamesPlayed() { return _gamesPlayed.value; }
    // Chapter 3: the code a phone last showed (the only one its keypad takes), and whether the
    // wall button was pressed; both live for the whole run of the program.
    static engine::RunStatic<std::string> shownCode;
    static engine::RunStatic<bool> codeShown;

private:
    // The code goes to the level's train controller (chapter 1) or wagon spawner (chapter 2).
    void HandOverCode();

    bool _codeHandedOver = false;
    std::string _currentCode;
    std::string _trueCode;
    bool _puzzleSolved = false;
    bool _didntSeeCodeSaid = false;  // chapter 3: the line about the missing code was said this attempt
    static engine::RunStatic<int> _gamesPlayed;
};
