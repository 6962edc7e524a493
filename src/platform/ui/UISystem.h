#pragma once

#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class LayoutGroup;

// Keeps the widget layout in step with the screen and routes pointers to widgets.
class UISystem : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    static UISystem* current();

    void AfterLateUpdate() override { UpdateLayout(); }
    void BeforeSceneUnload() override;

    // Sizes the root canvases for the screen and places every rectangle.
    void UpdateLayout();
    // Widgets under a screen point that stop pointers, topmost first.
    std::vector<RaycastResult> Raycast(Vector2 screen);

    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    const PointerEventData* pointer(int id) const;
    bool IsPointerOverGameObject(int id);

    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void Register(EventSystem* e);
    void Unregister(EventSystem* e);
    void Register(LayoutGroup* g);
    void Unregister(LayoutGroup* g);
    EventSystem* eventSystem() const { return _eventSystems.empty() ? nullptr : _eventSystems.front(); }

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        Ref<GameObject> pressHandler;   // got the press: hears up and (if the same) click
        Ref<GameObject> clickHandler;
    };

    // A widget under the pointer and what orders it among the others.
    struct Hit {
        RaycastResult result;
        bool overlay;
        int canvasIndex;
    };
    struct GroupOrder {
        int depth;  // transforms from the group up to its root
        int index;  // place in _layoutGroups
        LayoutGroup* group;
    };

    // Fills _hits with the widgets under `screen`, topmost first.
    void RaycastHits(Vector2 screen);
    void UpdateHover(PointerState& p, GameObject* over);
    GameObject* Top(PointerState& p);

    std::vector<Canvas*> _canvases;
    std::vector<EventSystem*> _eventSystems;
    std::vector<LayoutGroup*> _layoutGroups;
    std::map<int, PointerState> _pointers;
    // Buffers of the frame's layout and pointer rays, kept so that their capacity stays.
    std::vector<GroupOrder> _groupOrder;
    std::vector<Graphic*> _graphics;
    std::vector<Hit> _hits;
};

}  // namespace engine
