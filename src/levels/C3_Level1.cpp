/*
 * Runs a level in which the progress over several road packs decides when a double door opens.
 * CheckMarks recounts the marks on each call and redraws the labels and plates; CheckOpenDoor
 * opens the door only if that recount finds nothing left. _isDoorOpened is the shared latch: once
 * OpenDoor sets it, CheckMarks returns true without touching the plates, and neither CheckOpenDoor
 * nor the debug key opens the door again. EnterPack changes the active pack apart from the mark
 * count.
 */
#include "levels/C3_Level1.h"

#include <string>

#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "player/stats/PlayerHealth.h"
#include "trains/RoadPack.h"

using namespace engine;

ENGINE_REGISTER(C3_Level1);

void C3_Level1::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("itemToEquip", itemToEquip)("roadPacks", roadPacks)("mainPack", mainPack)("doneRenderers", doneRenderers);
    v("doneTextMeshses", doneTextMeshses)("doneTexture", doneTexture)("doorOpenSound", doorOpenSound);
    v("doorLeft", doorLeft)("doorRight", doorRight);
}

void C3_Level1::Start() {
    if (mainPack) mainPack->ApplySettings();
    if (auto* player = FindObjectOfType<PlayerController>(); player && player->inventory && itemToEquip) {
        // Must come before EquipItem, whose index is taken from the count after the add: with 3
        // items now held, index 2 is equipped.
        player->inventory->AddItem(itemToEquip.get());
        // The marks take the spray's paint: it comes straight into the hand.
        player->EquipItem(player->inventory->ItemsCount() - 1);
    }
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::C3_Level1_Puzzle, [] {});
    // Called for its side effect, so the labels and plates match the packs from the start; the
    // result is dropped.
    CheckMarks();
}

void C3_Level1::Update() {
    Keyboard* keyboard = Keyboard::current();
    if (keyboard && keyboard->key(Key::O).wasPressedThisFrame() && SaveManager::debugMode() && !_isDoorOpened)
        OpenDoor();
}

bool C3_Level1::CheckMarks() {
    if (_isDoorOpened) return true;
    // Starts true, so an empty list or a null pack does not hold the door shut; only a pack with
    // unfinished marks clears it.
    bool allDone = true;
    for (size_t i = 0; i < roadPacks.size(); ++i) {
        RoadPack* pack = roadPacks[i].get();
        if (!pack) continue;
        // Labels and plates are matched to the packs by index. Either list may be shorter or have
        // gaps: the pack still counts, it just has no display.
        if (i < doneTextMeshses.size() && doneTextMeshses[i])
            doneTextMeshses[i]->text =
                std::to_string(pack->InteractedMarksCount()) + " / " + std::to_string(pack->TotalMarksCount());
        if (pack->IsAllMarksInteracted()) {
            if (i < doneRenderers.size() && doneRenderers[i] && doneRenderers[i]->material())
                doneRenderers[i]->material()->SetMainTexture(doneTexture.get());
        } else {
            allDone = false;
        }
    }
    return allDone;
}

void C3_Level1::CheckOpenDoor() {
    if (!_isDoorOpened && CheckMarks()) OpenDoor();
}

void C3_Level1::OpenDoor() {
    _isDoorOpened = true;
    const float duration = doorOpenSound ? doorOpenSound->length() : 1.0f;
    if (doorLeft) Tween::LocalRotate(doorLeft.get(), Vector3(0.0f, -90.0f, 0.0f), duration);
    if (doorRight) Tween::LocalRotate(doorRight.get(), Vector3(0.0f, 90.0f, 0.0f), duration);
    if (SoundManager* sounds = SoundManager::Instance(); sounds && doorOpenSound)
        sounds->PlayClip(doorOpenSound.get(), 1.0f, 1.0f, false);
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::C3_Level1_End, [] {});
}

void C3_Level1::GetDamage() {
    if (auto* health = FindObjectOfType<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
}

void C3_Level1::EnterPack(int index) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // three packs, 0 to 2 pass and 3 is refused.
    if (index < 0 || index >= static_cast<int>(roadPacks.size()) || !roadPacks[static_cast<size_t>(index)]) {
        Debug::LogWarning("C3_Level1: no road pack " + std::to_string(index));
        return;
    }
    RoadPack* pack = roadPacks[static_cast<size_t>(index)].get();
    // A pack with an empty name cannot be told from the current one, so it is applied on every
    // entry.
    if (!pack->settings.name.empty() && pack->settings.name == RoadPack::currentPack()) return;
    pack->ApplySettings();
}
