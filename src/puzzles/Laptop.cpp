/*
 * Runs the same steps on each use: the marks, a delayed dialog, the sound and the used screen.
 * Awake finds the renderer that Interact later paints, on the object itself or on its lid.
 */
#include "puzzles/Laptop.h"

#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "platform/core/GameObject.h"
#include "puzzles/PuzzleCoins.h"

ENGINE_REGISTER(Laptop);

void Laptop::Awake() {
    _meshRenderer = GetComponent<engine::Renderer>();
    // The kit's laptop draws its screen on the lid.
    if (!_meshRenderer)
        if (engine::Transform* screen = transform()->Find("lid/screen")) _meshRenderer = screen->GetComponent<engine::Renderer>();
}

void Laptop::Interact() {
    if (PuzzleCoins* puzzle = FindObjectOfType<PuzzleCoins>()) puzzle->ShowMarks();
    Invoke("PlayDialog", 1.0f);
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayClip(sound.get(), 1.0f, 1.0f, false);
    if (_meshRenderer) _meshRenderer->material()->SetMainTexture(usedTexture.get());
}

void Laptop::PlayDialog() {
    // Interact schedules this on each use, so several calls can arrive; the flag lets only the
    // first one queue the dialog.
    if (_dialogPlayed) return;
    _dialogPlayed = true;
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level3_MarksShown);
}
