#include "interaction/HandItem.h"

#include "core/SoundManager.h"
#include "interaction/AimActionChecker.h"
#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(HandItem);

void HandItem::Start() {
    _aimActionChecker = FindObjectOfType<AimActionChecker>();
    if (_aimActionChecker) _aimActionChecker->TapAction += engine::Bind(this, &HandItem::UseItem);
}

void HandItem::Update() { Timer += engine::Time::deltaTime(); }

void HandItem::OnDestroy() {
    if (_aimActionChecker) _aimActionChecker->TapAction -= engine::Bind(this, &HandItem::UseItem);
}

void HandItem::UseItem(const engine::RaycastHit& hit) {
    if (Timer < DelayBetweenUse) return;
    Timer = 0.0f;
    engine::Collider* collider = hit.collider();
    if (!collider) {
        PlaySound(interactSound.get());
        return;
    }
    // Using the object is the player's tap handler's job; the item only answers with a sound.
    InterObject* target = collider->GetComponent<InterObject>();
    if (target && target->interWith == itemType) PlaySound(interactSoundWithObject.get());
}

bool HandItem::OfferTo(engine::GameObject* target) {
    if (!target) return false;
    bool taken = false;
    // A copy: an answer may add or remove components (a mark that turns off its collider).
    const std::vector<engine::Component*> components = target->components();
    for (engine::Component* c : components)
        if (auto* receiver = dynamic_cast<IItemTarget*>(c)) taken = receiver->ReceiveItem(*this) || taken;
    return taken;
}

void HandItem::PlaySound(engine::AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}
