/*
 * Opens and closes a lidded wagon and scales the character inside along with the lid.
 * InitCharacter places a flattened copy and remembers its full scale; Open and Close then drive
 * the lid and the character through two separate tweens. When the character is a ghost, Open also
 * schedules Close.
 */
#include "trains/WagonOpenable.h"

#include "core/SoundManager.h"
#include "interaction/OpenableGhost.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "trains/IOpenWagonListener.h"

ENGINE_REGISTER(WagonOpenable);

namespace {
constexpr float kMoveDuration = 0.5f;
constexpr float kGhostCloseDelay = 1.0f;
}  // namespace

void WagonOpenable::Awake() {
    // Read before the lid first turns, because Close returns it to these angles.
    if (wagonTop) _startEuler = wagonTop->transform()->localEulerAngles();
}

void WagonOpenable::InitCharacter(engine::GameObject* characterPrefab) {
    if (!characterPrefab) {
        engine::Debug::LogWarning("WagonOpenable: InitCharacter without a character template");
        return;
    }
    // A wagon holds one character: a second deal replaces the first.
    if (_character) Destroy(_character.get());
    engine::Transform* place = characterPlace ? characterPlace->transform() : transform();
    engine::GameObject* made = Instantiate(characterPrefab, place->position(), place->rotation());
    engine::Transform* t = made->transform();
    t->SetParent(place, true);
    const engine::Transform* from = characterPrefab->transform();
    t->SetLocalEulerAngles(from->localEulerAngles());
    // Only y is flattened, and the full scale is kept for Open. A template scale of (2, 3, 2) is
    // placed as (2, 0, 2), and Open grows y back to 3.
    startCharacterLocalScale = from->localScale();
    engine::Vector3 hidden = startCharacterLocalScale;
    hidden.y = 0.0f;
    t->SetLocalScale(hidden);
    _character = made;
    isHaveCharacter = true;
    myCharacter = made->GetComponent<OpenableCharacter>();
    if (!myCharacter)
        engine::Debug::LogWarning("WagonOpenable: character template '" + characterPrefab->name() +
                                  "' has no OpenableCharacter");
}

void WagonOpenable::Open() {
    if (isOpen) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(openClip.get(), 1.0f, 1.0f, false);
    // Set before the listeners run, so a listener that calls Open again returns at once.
    isOpen = true;
    TurnLid(openRotation);
    if (isHaveCharacter) ScaleCharacter(startCharacterLocalScale.y);
    // The cast gives null for an empty wagon as well as for a character of another kind, so
    // neither closes by itself.
    if (auto* ghost = dynamic_cast<OpenableGhost*>(myCharacter.get())) {
        ghost->Scream();
        // The delay counts from the start of opening: the lid turns for 0.5 s and stays open for
        // about another 0.5 s.
        Invoke("Close", kGhostCloseDelay);
    }
    for (IOpenWagonListener* listener : FindObjectsOfType<IOpenWagonListener>()) listener->OnOpen();
}

void WagonOpenable::Close() {
    // Drops a ghost's pending close, which could otherwise shut the wagon soon after it is opened
    // again.
    CancelInvoke("Close");
    isOpen = false;
    TurnLid(_startEuler);
    if (isHaveCharacter) ScaleCharacter(0.0f);
}

void WagonOpenable::TurnLid(engine::Vector3 euler) {
    if (!wagonTop) return;
    // A close that comes while the lid still rises takes over from there.
    _lidTween.Kill();
    _lidTween = engine::Tween::LocalRotate(wagonTop->transform(), euler, kMoveDuration);
}

void WagonOpenable::ScaleCharacter(float y) {
    if (!_character) return;
    // Only this wagon's own tween: the ghost moves its own transform as it screams.
    _characterTween.Kill();
    _characterTween = engine::Tween::ScaleY(_character->transform(), y, kMoveDuration);
}
