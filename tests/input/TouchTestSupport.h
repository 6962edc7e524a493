#pragma once

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace test {

// A screen overlay canvas on the 1280 x 720 test screen, with helpers to place widgets on it
// by their centre in screen pixels.
class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        go->AddComponent<engine::RectTransform>();
        canvas = go->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // An image centred at `center` (screen pixels when straight on the canvas).
    engine::Image* MakeImage(const char* name, engine::Vector2 center, engine::Vector2 size,
                             engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return go->AddComponent<engine::Image>();
    }
    // A widget behaviour on a fresh image.
    template <class T>
    T* MakeWidget(const char* name, engine::Vector2 center, engine::Vector2 size, engine::Transform* parent = nullptr) {
        return MakeImage(name, center, size, parent)->gameObject()->template AddComponent<T>();
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace test
