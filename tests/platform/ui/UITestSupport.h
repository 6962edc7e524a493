/*
 * Gives UI tests a ready scene and a way to observe pointer events. UITest builds a canvas and an
 * event system before each test, and its helpers add images to that canvas or to a given parent.
 * MakePad puts a PointerProbe on such an image and connects it to the fixture's log. Since probes
 * made this way share one log, it shows the order of events across objects as well as within one.
 */
#pragma once

#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace test {

// Records the pointer events it hears as "<object>.<event>".
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Not owned. While it is null, events still update the last values but leave no entry.
    std::vector<std::string>* log = nullptr;
    engine::Vector2 lastPosition, lastDelta;
    // The start value differs from the pointer ids -1 and 0 that tests send, so it shows that no
    // event has come.
    int lastPointer = -100;

    void Record(const char* what, engine::PointerEventData& e) {
        lastPosition = e.position;
        lastDelta = e.delta;
        lastPointer = e.pointerId;
        if (log) log->push_back(gameObject()->name() + "." + what);
    }
    void OnPointerDown(engine::PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Record("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Record("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Record("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Record("end", e); }
};

// A screen overlay canvas (1280 x 720 test screen) and helpers to put widgets on it.
class UITest : public EngineTest {
protected:
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        // The base must be set up first, as the objects below are created in its engine.
        EngineTest::SetUp();
        canvas = MakeCanvas("Canvas", 0);
        // Tests send input through the static EventSystem calls, so each scene gets one event
        // system.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    engine::Canvas* MakeCanvas(const char* name, int sortingOrder) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An image centred at `center` (screen pixels for a widget straight on the canvas).
    engine::Image* MakeImage(const char* name, engine::Transform* parent, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Both anchors sit at the parent's lower left corner, so `center` is measured from there.
        // Under another widget it is therefore an offset from that widget's corner, not a screen
        // position.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return go->AddComponent<engine::Image>();
    }

    // Without a parent, the pad goes straight onto the fixture's canvas.
    PointerProbe* MakePad(const char* name, engine::Vector2 center, engine::Vector2 size, engine::Transform* parent = nullptr) {
        engine::Image* image = MakeImage(name, parent ? parent : canvas->transform(), center, size);
        auto* probe = image->gameObject()->AddComponent<PointerProbe>();
        // The probe points into the fixture, so it must not record anything after the fixture is
        // gone.
        probe->log = &log;
        return probe;
    }
};

}  // namespace test
