#pragma once

#include <typeinfo>
#include <vector>

#include "interaction/AimActionChecker.h"
#include "interaction/HandItem.h"
#include "interaction/IItemTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace test {

// Until the guitar's own hand item is in the tree, a test-only stand-in on the "items/Guitar"
// template swings it: a tap offers the guitar to every item target of the hit object, at most
// every 0.3 s. It steps aside as soon as the template's item is a real subclass of HandItem.
class GuitarTapStandIn : public engine::Behaviour {
public:
    void Start() override {
        _checker = FindObjectOfType<AimActionChecker>();
        if (_checker) _checker->TapAction += engine::Bind(this, &GuitarTapStandIn::OnTap);
    }
    void Update() override { _timer += engine::Time::deltaTime(); }
    void OnDestroy() override {
        if (_checker) _checker->TapAction -= engine::Bind(this, &GuitarTapStandIn::OnTap);
    }
    void OnTap(const engine::RaycastHit& hit) {
        HandItem* item = GetComponent<HandItem>();
        if (!item || typeid(*item) != typeid(HandItem) || _timer < HandItem::DelayBetweenUse) return;
        _timer = 0.0f;
        if (!hit.collider()) return;
        const std::vector<engine::Component*> components = hit.collider()->gameObject()->components();
        for (engine::Component* c : components)
            if (auto* target = dynamic_cast<IItemTarget*>(c)) target->ReceiveItem(*item);
    }

    // Puts the stand-in on the guitar template (once a run).
    static void Install() {
        engine::GameObject* guitar = engine::Resources::LoadTemplate("items/Guitar");
        if (guitar && !guitar->GetComponent<GuitarTapStandIn>()) guitar->AddComponent<GuitarTapStandIn>();
    }

private:
    engine::Ref<AimActionChecker> _checker;
    float _timer = 0.0f;
};

}  // namespace test
