/*
 * Lets the player light magic places in order and, if a star was drawn, plays a cutscene that
 * conjures the matching object; a lock check opens the exit door separately. Start builds the
 * places and hands them to _order, which judges each step passed to ActivatePlace. Once all are
 * lit, CheckSolve either darkens them or starts SolveProcess, and _isSolving keeps further steps
 * out until the cutscene ends. The star index is a static value shared with WallMarkLevel3_3,
 * where -1 means none.
 */
#include "levels/C3_Level3.h"

#include "characters/Dog.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "interaction/Lock.h"
#include "interaction/PlayerController.h"
#include "platform/ads/AdsService.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tween.h"
#include "puzzles/MagicPlace.h"
#include "puzzles/WallMarkLevel3_3.h"

using namespace engine;

ENGINE_REGISTER(C3_Level3);

void C3_Level3::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("points", points)("trail", trail)("placePrefab", placePrefab)("cam", cam)("objectsToSpawn", objectsToSpawn);
    v("spawnPlace", spawnPlace)("spawnEffect", spawnEffect)("handItem", handItem)("doorLeft", doorLeft)(
        "doorRight", doorRight);
    v("openDoorSound", openDoorSound)("magicOn", magicOn)("laserSound", laserSound)("explosionSound", explosionSound)(
        "scareClip", scareClip);
    v("lockObj", lockObj)("scareCanvas", scareCanvas);
}

void C3_Level3::Start() {
    _player = FindObjectOfType<PlayerController>();
    // Held from the start so that SolveProcess can switch this camera off and later back on
    // without looking it up while it is off.
    _mainCamera = Camera::main();
    if (handItem && _player && _player->inventory) _player->inventory->AddItem(handItem.get());
    // A star drawn in an earlier attempt does not count in this one.
    WallMarkLevel3_3::currentStarIndex.value = -1;

    // Collects only the places really made, in the order of points, which becomes the step order.
    // Skipped points leave no gap: A, null, C gives the steps A, then C.
    std::vector<MagicPlace*> places;
    if (placePrefab)
        for (const Ref<Transform>& point : points) {
            if (!point) continue;
            Vector3 at = point->position();
            at.y = PlaceHeight;
            GameObject* copy = Instantiate(placePrefab.get(), at, Quaternion::identity());
            if (!copy) continue;
            // The template may be kept inactive, and the copy has to be active either way.
            copy->SetActive(true);
            if (auto* place = copy->GetComponent<MagicPlace>()) {
                place->SetLightAuraActive(false);
                places.push_back(place);
            } else {
                Debug::LogWarning("C3_Level3: the place template has no MagicPlace");
            }
        }
    _order.SetPlaces(std::move(places));
}

void C3_Level3::ActivatePlace(MagicPlace* place) {
    if (_isSolving) return;
    // Any outcome other than Lit ends here: no sound is played and the set cannot be complete.
    if (_order.Activate(place) != MagicPlaceOrder::Step::Lit) return;
    Play(magicOn.get());
    CheckSolve();
}

void C3_Level3::CheckSolve() {
    // The method table also exposes this method, so it tests _isSolving itself and does not rely
    // on ActivatePlace having done so.
    if (_isSolving || !_order.AllActivated()) return;
    if (WallMarkLevel3_3::currentStarIndex.value == -1) {
        // No star to conjure: the places go dark, and the next step only clears the attempt.
        _order.DarkenAll();
        return;
    }
    // Set before the coroutine starts, because SolveProcess may first wait for a dialog, and
    // another CheckSolve in that time would start a second cutscene.
    _isSolving = true;
    StartCoroutine(SolveProcess());
}

void C3_Level3::ResetPlaces() { _order.Reset(); }

// Takes the view and controls, runs the beam, replaces the places with the conjured object and
// hands everything back. With four places that is a 1 second intro, four legs of 0.5, a closing
// leg of 0.5 and a 1 second outro: 4.5 seconds after any dialog.
Coroutine C3_Level3::SolveProcess() {
    // A dialog hands the controls and the player's camera back when it ends, so the cutscene
    // waits for the one still talking.
    auto talking = [] { return DialogSystem::Instance() && DialogSystem::Instance()->isPlaying(); };
    if (talking()) co_await WaitUntil([talking] { return !talking(); });
    if (_player) {
        _player->SetControlsOn(false);
        _player->SetVisibleCharacter(true);
    }
    if (_mainCamera) _mainCamera->gameObject()->SetActive(false);
    if (cam) cam->gameObject()->SetActive(true);
    co_await WaitForSeconds(IntroSeconds);

    // The places by value: the list may not change under the loop.
    std::vector<Ref<MagicPlace>> places = _order.places();
    if (trail) trail->SetActive(true);
    for (const Ref<MagicPlace>& place : places) {
        if (trail && place) Tween::Move(trail->transform(), place->transform()->position(), BeamLegSeconds);
        // The wait and the sound do not depend on the trail or the place, so the rhythm stays the
        // same if one is missing.
        co_await WaitForSeconds(BeamLegSeconds);
        Play(laserSound.get());
    }
    // Leads the beam from the last place back to the first, which closes the figure.
    if (trail && !places.empty() && places.front())
        Tween::Move(trail->transform(), places.front()->transform()->position(), BeamLegSeconds);
    co_await WaitForSeconds(BeamLegSeconds);

    for (const Ref<MagicPlace>& place : places)
        if (place) Destroy(place->gameObject());
    if (trail) {
        // Ends any tween still holding the transform before its object is destroyed.
        Tween::Kill(trail->transform());
        Destroy(trail.get());
    }
    Play(explosionSound.get());
    // Read after all the waits, so the star known at this moment decides the object, not the one
    // CheckSolve saw.
    const int star = WallMarkLevel3_3::currentStarIndex.value;
    Vector3 at = spawnPlace ? spawnPlace->position() : transform()->position();
    if (star >= 0 && star < static_cast<int>(objectsToSpawn.size()) && objectsToSpawn[static_cast<size_t>(star)]) {
        GameObject* prefab = objectsToSpawn[static_cast<size_t>(star)].get();
        // Only x and z come from the spawn place; the height is the template's own. A spawn place
        // at (4, 0, 7) and a template at height 1.5 give (4, 1.5, 7).
        Vector3 objectAt(at.x, prefab->transform()->position().y, at.z);
        _spawnedObject = Instantiate(prefab, objectAt, prefab->transform()->rotation());
        if (_spawnedObject) _spawnedObject->SetActive(true);
    } else {
        Debug::LogWarning("C3_Level3: no object to conjure for star " + std::to_string(star));
    }
    if (spawnEffect) {
        GameObject* effect = Instantiate(spawnEffect.get(), Vector3(at.x, EffectHeight, at.z), spawnEffect->transform()->rotation());
        if (effect) effect->SetActive(true);
    }
    co_await WaitForSeconds(OutroSeconds);

    if (cam) cam->gameObject()->SetActive(false);
    if (_player) {
        _player->SetControlsOn(true);
        _player->SetVisibleCharacter(false);
    }
    if (_mainCamera) _mainCamera->gameObject()->SetActive(true);
    _isSolving = false;
    // Left until the controls are back, so that no dog runs at a player who cannot move.
    Awaken(_spawnedObject.get());
}

void C3_Level3::Awaken(GameObject* conjured) {
    if (!conjured) return;
    for (Dog* dog : conjured->GetComponentsInChildren<Dog>()) dog->StartRun();
}

void C3_Level3::OpenScareCanvas() {
    if (scareCanvas) scareCanvas->SetActive(true);
    Play(scareClip.get());
    // The method is named by a string, so renaming it means changing this string and the entry in
    // Methods together.
    Invoke("CloseScareCanvas", ScareSeconds);
}

void C3_Level3::CloseScareCanvas() {
    if (scareCanvas) scareCanvas->SetActive(false);
}

void C3_Level3::CheckLocks() {
    // Checks made before the lock opens change nothing and may be repeated. The first one after it
    // sets the latch and schedules OpenDoor; later ones return here.
    if (_isDoorOpened || !lockObj || !lockObj->isOpened) return;
    _isDoorOpened = true;
    Invoke("OpenDoor", DoorDelay);
}

// Sets and tests no latch of its own: CheckLocks holds it, so a direct call repeats the swing, the
// sound and the ad.
void C3_Level3::OpenDoor() {
    const float duration = openDoorSound ? openDoorSound->length() : 1.0f;
    if (doorLeft) Tween::LocalRotate(doorLeft.get(), Vector3(0.0f, -90.0f, 0.0f), duration);
    if (doorRight) Tween::LocalRotate(doorRight.get(), Vector3(0.0f, 90.0f, 0.0f), duration);
    Play(openDoorSound.get());
    AdsService::Bridge().ShowInterstitial("OpenWin", true);
}

void C3_Level3::Play(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}
