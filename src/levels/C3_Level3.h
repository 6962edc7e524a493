#pragma once

#include <vector>

#include "interaction/ILockChecker.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "puzzles/IMagicPlaceLevel.h"
#include "puzzles/MagicPlaceOrder.h"
#include "trains/IScareCanvasListener.h"

class HandItem;
class Lock;
class MagicPlace;
class PlayerController;

// The star level of chapter 3: the player draws a star on the wall mark, then steps on the magic
// places in their order; a beam runs through them and conjures the object of the star drawn
// last. The right star brings the key to the lock of the exit door; scare wagons jump out.
class C3_Level3 : public engine::Behaviour,
                  public IMagicPlaceLevel,
                  public IScareCanvasListener,
                  public ILockChecker {
public:
    std::vector<engine::Ref<engine::Transform>> points;         // where the magic places are made, in step order
    engine::Ref<engine::GameObject> trail;                      // the beam that visits the places
    engine::Ref<engine::GameObject> placePrefab;                // template carrying a MagicPlace
    engine::Ref<engine::Camera> cam;                            // the solving cutscene's camera
    std::vector<engine::Ref<engine::GameObject>> objectsToSpawn;  // templates, one per star picture
    engine::Ref<engine::Transform> spawnPlace;                  // where the conjured object comes (x and z)
    engine::Ref<engine::GameObject> spawnEffect;                // template of the effect at the conjured object
    engine::Ref<HandItem> handItem;                             // given at the start; may be absent
    engine::Ref<engine::Transform> doorLeft;                    // turned to (0, -90, 0)
    engine::Ref<engine::Transform> doorRight;                   // turned to (0, 90, 0)
    engine::Ref<engine::AudioClip> openDoorSound;               // its length is the doors' swing time
    engine::Ref<engine::AudioClip> magicOn;                     // a place lights
    engine::Ref<engine::AudioClip> laserSound;                  // the beam reaches a place
    engine::Ref<engine::AudioClip> explosionSound;              // the object is conjured
    engine::Ref<engine::AudioClip> scareClip;                   // with the scare picture
    engine::Ref<Lock> lockObj;                                  // the door's lock
    engine::Ref<engine::GameObject> scareCanvas;                // the full-screen scare picture

    void Fields(engine::FieldVisitor& v) override;
    static void Methods(engine::MethodTable<C3_Level3>& m) {
        m("CheckSolve", &C3_Level3::CheckSolve)("ResetPlaces", &C3_Level3::ResetPlaces)(
            "OpenScareCanvas", &C3_Level3::OpenScareCanvas)("CloseScareCanvas", &C3_Level3::CloseScareCanvas)(
            "CheckLocks", &C3_Level3::CheckLocks)("OpenDoor", &C3_Level3::OpenDoor);
    }

    // Height of the places above the level's origin.
    static constexpr float PlaceHeight = 1.1f;
    // Height of the effect at the conjured object.
    static constexpr float EffectHeight = 1.0f;
    // Seconds of the cutscene's steps: the look before the beam, each leg of the beam, the look
    // at the conjured object.
    static constexpr float IntroSeconds = 1.0f;
    static constexpr float BeamLegSeconds = 0.5f;
    static constexpr float OutroSeconds = 1.0f;
    // Seconds from the lock's opening to the doors' turn.
    static constexpr float DoorDelay = 1.0f;
    // Seconds the scare picture stays up.
    static constexpr float ScareSeconds = 1.0f;

    // Gives the item, clears the star and makes the places.
    void Start() override;

    // A place the player stepped on: lit when it is the next in order, else all start again.
    void ActivatePlace(MagicPlace* place) override;
    // All places lit: the cutscene with a star drawn, else they go dark.
    void CheckSolve();
    // Every place dark and the attempt cleared.
    void ResetPlaces();
    // A scare wagon opened: the scare picture for a second.
    void OpenScareCanvas() override;
    void CloseScareCanvas();
    // The lock opened: the doors turn a second later.
    void CheckLocks() override;
    void OpenDoor();

    const std::vector<engine::Ref<MagicPlace>>& magicPlaces() const { return _order.places(); }
    const std::vector<engine::Ref<MagicPlace>>& activatedPlaces() const { return _order.activated(); }
    bool isSolving() const { return _isSolving; }
    // The object the beam conjured; none before.
    engine::GameObject* spawnedObject() const { return _spawnedObject.get(); }
    bool isDoorOpened() const { return _isDoorOpened; }

private:
    // The solving cutscene.
    engine::Coroutine SolveProcess();
    // Lets loose what the conjured object holds (a hound runs at the player).
    void Awaken(engine::GameObject* conjured);
    void Play(engine::AudioClip* clip);

    MagicPlaceOrder _order;
    bool _isSolving = false;
    bool _isDoorOpened = false;
    engine::Ref<engine::GameObject> _spawnedObject;
    engine::Ref<PlayerController> _player;
    engine::Ref<engine::Camera> _mainCamera;
};
