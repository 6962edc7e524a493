#pragma once

#include "interaction/OpenableCharacter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

// A wagon with a lid: opened from its button, it lifts the lid and lets the character inside
// grow up into view. A ghost screams and pulls the lid shut again a second later.
class WagonOpenable : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wagonTop;        // the lid
    engine::Ref<engine::GameObject> characterPlace;  // where the character sits
    bool isHaveCharacter = false;
    engine::Vector3 openRotation{-100.0f, 0.0f, 0.0f};  // local Euler angles of the open lid
    bool isOpen = false;
    engine::Ref<OpenableCharacter> myCharacter;
    engine::Ref<engine::AudioClip> openClip;
    engine::Vector3 startCharacterLocalScale = engine::Vector3::one();

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("wagonTop", wagonTop)("characterPlace", characterPlace)("isHaveCharacter", isHaveCharacter)(
            "openRotation", openRotation)("isOpen", isOpen)("myCharacter", myCharacter)("openClip", openClip)(
            "startCharacterLocalScale", startCharacterLocalScale);
    }
    static void Methods(engine::MethodTable<WagonOpenable>& m) {
        m("Open", &WagonOpenable::Open)("Close", &WagonOpenable::Close);
    }

    // Takes the lid's closed angles.
    void Awake() override;

    // Puts a copy of `characterPrefab` in the wagon, flattened to nothing until it opens.
    void InitCharacter(engine::GameObject* characterPrefab);
    // Lifts the lid and shows the character; tells the pairs game. Nothing when already open.
    void Open();
    // Lowers the lid and hides the character again.
    void Close();

    // The character object in the wagon, or null.
    engine::GameObject* character() const { return _character.get(); }

private:
    void TurnLid(engine::Vector3 euler);
    void ScaleCharacter(float y);

    engine::Vector3 _startEuler;
    engine::Ref<engine::GameObject> _character;
    engine::Tween _lidTween;
    engine::Tween _characterTween;
};
