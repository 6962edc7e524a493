#pragma once

#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"
#include "platform/core/GameObject.h"
#include "trains/WagonType.h"

// A standing wagon the player can aim at; carries its kind and a hint mark shown above it.
class Wagon : public InterObject, public IItemTarget {
public:
    WagonType wagonType = WagonType::Common;  // what the wagon is
    engine::Ref<engine::GameObject> mark;     // hint shown above the wagon; may be absent

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("wagonType", wagonType)("mark", mark);
    }
    static void Methods(engine::MethodTable<Wagon>& m) {
        InterObject::Methods(m);
        m("ShowMark", &Wagon::ShowMark)("HideMark", &Wagon::HideMark);
    }

    // Hides the mark, then takes the renderer for the outline.
    void Start() override;

    void ShowMark();
    void HideMark();

    // A guitar strike rings on the wagon; breaking or waking it is its use by the player.
    bool ReceiveItem(HandItem& item) override;

protected:
    // A copy of an effect template at `at`, cleared away once its particles are gone.
    static void SpawnEffect(engine::GameObject* effect, engine::Vector3 at);
};
