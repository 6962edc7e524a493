#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// A floor place of the star level: stepping onto it hands it to the level, which lights it when
// it is the next in order. The first step of the run brings the level's hint.
class MagicPlace : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> auraLight;  // the look of a lit place
    engine::Ref<engine::GameObject> auraDark;   // the look of a dark place

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("auraLight", auraLight)("auraDark", auraDark);
    }
    static void Methods(engine::MethodTable<MagicPlace>& m) {
        m("ActivatePlace", &MagicPlace::ActivatePlace)("SetLightAuraActive", &MagicPlace::SetLightAuraActive);
    }

    // The player's body steps on.
    void OnTriggerEnter(engine::Collider& other) override;

    // Tells the level about the step (the hint first, once per run).
    void ActivatePlace();
    // Shows the lit look (true) or the dark one.
    void SetLightAuraActive(bool active);
    bool isLit() const { return auraLight && auraLight->activeSelf(); }

    // Whether no place has been stepped on yet in this run of the program.
    static engine::RunStatic<bool> isFirst;
};
