/*
 * Makes the player able to slide, clears the wagons' static game-over flag and queues a reminder
 * dialog if a keypad code was shown, all in Start, while Fall separately damages the player.
 */
#include "levels/C3_Level2.h"

#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "levels/CharacterSlide.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/PuzzleKeypad.h"
#include "trains/WagonSliding.h"

using namespace engine;

ENGINE_REGISTER(C3_Level2);

void C3_Level2::Start() {
    if (auto* player = FindObjectOfType<PlayerController>()) {
        GameObject* body = player->gameObject();
        // Added only if missing, so a body that already carries the component does not get a
        // second one moving it.
        if (!body->GetComponent<CharacterSlide>()) body->AddComponent<CharacterSlide>();
    } else {
        Debug::LogWarning("C3_Level2: no player in the scene; nothing slides");
    }
    // The flag belongs to the class and not to a scene object, so it is reset here rather than
    // relied on to be false.
    WagonSliding::isGameOver.value = false;
    // The wall button also raises the shown flag, but the trap shows no code: only a phone
    // that showed one gives Jack something to remember.
    if (CodeKnown()) {
        DialogSystem* dialogs = DialogSystem::Instance();
        // The scene search covers the case where no instance is registered at this point.
        if (!dialogs) dialogs = FindObjectOfType<DialogSystem>();
        if (dialogs) dialogs->AddSequence(DialogType::C3_Level2_KnowCode, [] {});
    }
}

void C3_Level2::Fall() {
    auto* player = FindObjectOfType<PlayerController>();
    if (!player) return;
    if (auto* health = player->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
}

bool C3_Level2::CodeKnown() { return !PuzzleKeypad::shownCode.value.empty(); }
