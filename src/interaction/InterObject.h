#pragma once

#include "interaction/IAimTarget.h"
#include "interaction/ItemType.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

// Base of everything the player can use with a tap: says which item it needs in the hand
// and draws an outline while the crosshair rests on it.
class InterObject : public engine::Behaviour, public IAimTarget {
public:
    ItemType interWith = ItemType::Common;   // item that must be in the hand for a tap to use it; Common: none
    bool highlight = false;                  // whether aiming at it draws an outline
    bool dontInteractAutomatically = false;  // true: a tap never uses it; only a hand item's own logic may
    float maxThickness = 0.0f;               // outline thickness while aimed at (shader units)

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("interWith", interWith)("highlight", highlight)("dontInteractAutomatically", dontInteractAutomatically)(
            "maxThickness", maxThickness);
    }
    static void Methods(engine::MethodTable<InterObject>& m) { m("Interact", &InterObject::Interact); }

    // The renderer whose last material carries the outline. A subclass with a first frame of
    // its own skips the base's and so has none unless it sets one.
    engine::Ref<engine::Renderer> MyRenderer;

    // Takes the object's own renderer for the outline.
    void Start() override;

    // Tweens the outline in (true) or out over 0.2 s; nothing without highlight or renderer.
    virtual void SetOutline(bool value);
    // Uses the object; the base does nothing.
    virtual void Interact() {}
    // White crosshair, outline restarted every frame.
    AimReaction GetAimReaction() override { return {engine::Color::white(), this}; }

    // Shader property id of "_Thickness".
    static int ThicknessID();

protected:
    // Tweens "_Thickness" of the renderer's last material to `to` over 0.2 s.
    void TweenOutline(engine::Renderer* renderer, float to);
};
