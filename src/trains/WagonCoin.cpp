#include "trains/WagonCoin.h"

#include "core/SoundManager.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(WagonCoin);

using engine::Vector3;

void WagonCoin::Interact() {
    // A shake starts from where the wagon stands: strikes in quick succession must not walk it
    // off its place.
    if (!_breaking) engine::Tween::Complete(transform());
    engine::Tween::ShakePosition(transform(), 0.5f, 0.5f, 10, 90.0f, false, true);
    hp -= 1;
    if (hp > 0) return;
    engine::Debug::LogWarning("COIN WAGON DESTROYED");
    const Vector3 at = transform()->position() + Vector3(0, 1, 0);
    SpawnEffect(explosion.get(), at);
    // Further uses while it shrinks count down again but start no second burst.
    if (_breaking) return;
    _breaking = true;
    engine::Tween::Scale(transform(), Vector3::zero(), 0.2f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = engine::Ref<WagonCoin>(this)] {
            if (self) self->Burst();
        });
}

void WagonCoin::Burst() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(explosionSound.get(), 1.0f, 1.0f, false);
    // The shake moved the wagon; the coin lies where it stands now, upright.
    const Vector3 at = transform()->position() + Vector3(0, 1, 0);
    if (coin) Instantiate(coin.get(), at, engine::Quaternion::identity());
    Destroy(gameObject());
}
