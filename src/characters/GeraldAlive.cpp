/*
 * Plays Gerald's farewell once: Start launches Speak, whose dialog calls GiveWay when done,
 * swapping him for the key.
 */
#include "characters/GeraldAlive.h"

#include "dialog/DialogSystem.h"

ENGINE_REGISTER(GeraldAlive);

namespace {
constexpr float kDelayBeforeLines = 2.0f;
}

void GeraldAlive::Start() { StartCoroutine(Speak()); }

engine::Coroutine GeraldAlive::Speak() {
    co_await engine::WaitForSeconds(kDelayBeforeLines);
    // The checked reference keeps the queued callback harmless if Gerald is destroyed first.
    engine::Ref<GeraldAlive> self(this);
    if (DialogSystem* dialogs = DialogSystem::Instance())
        dialogs->AddSequence(DialogType::Level4_GeraldAlive, [self] { if (self) self->GiveWay(); }, camAlive.get(), false);
}

void GeraldAlive::GiveWay() {
    gameObject()->SetActive(false);
    if (keyObject) keyObject->SetActive(true);
}
