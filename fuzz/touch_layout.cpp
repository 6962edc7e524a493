// Saved touch layouts: the input is the store's contents (a JSON object of keys and values).
// Two on-screen controls take the stored places, are dragged in the layout editor, stored
// again and put back to the scene's places.

#include "FuzzSupport.h"
#include "input/touch/UIDragHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Both anchors sit on one point, so the size given is the whole size and the position is an offset
// from that point. The fuzz target below relies on this when it uses an image's anchored position
// directly as a pointer position.
engine::Image* MakeImage(const char* name, engine::Transform* parent, engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return go->AddComponent<engine::Image>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Session session({}, true);
    // The session comes first because its constructor resets the store. The entries must then be
    // in place before Initialize runs, or the handler would start without them.
    if (!fuzz::FillStore(fuzz::Text(data, size))) return 0;
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Vesk::UIDragHandler handler;
    handler.dragImages = {MakeImage("Jump", canvasObject->transform(), {1100, 150}, {120, 120}),
                          MakeImage("RunField", canvasObject->transform(), {200, 450}, {160, 120}),
                          MakeImage("Sit", canvasObject->transform(), {1000, 300}, {100, 100})};
    handler.Initialize();
    session.Step(1);
    handler.StartDrag();
    for (const engine::Ref<engine::Image>& image : handler.dragImages) {
        if (!image) continue;
        // Read back rather than taken from the constants above, since a stored layout may have
        // moved the image. A Jump still at (1100, 150) is pressed there and released at (1140,
        // 120).
        engine::Vector2 at = image->rectTransform()->anchoredPosition();
        engine::EventSystem::PointerDown(0, at);
        engine::EventSystem::PointerMove(0, at + engine::Vector2(40, -30));
        engine::EventSystem::PointerUp(0, at + engine::Vector2(40, -30));
        session.Step(1);
    }
    handler.EndDrag();
    // Runs after the drag mode has ended, so the layout from the drags exists before it is put
    // back.
    handler.ReturnInitialPositions();
    session.Step(1);
    return 0;
}
