/*
 * Lays out the canvases and turns pointer positions into widget events. Canvases, event systems
 * and layout groups are held as raw pointers, so each has to be unregistered before it is
 * destroyed. A pointer's down, move and up each refresh the layout, cast a ray and work on a state
 * kept by pointer id. Press, click and drag handlers may call back into the system, so they are
 * handed the state looked up afresh by id. The ray buffers are shared: each new ray overwrites the
 * hits of the last.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Scratch.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICalls.h"

namespace engine {

namespace {

UISystem* s_current = nullptr;

// Whether `ancestor` is `go` or one of its parents.
bool InChain(const GameObject* ancestor, GameObject* go) {
    // A null `go` has an empty chain and gives false, so when a pointer moves onto nothing
    // UpdateHover counts the whole old chain as left.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// The graphics under `go` in the order GetComponentsInChildren<Graphic>() gives them (each
// object's own first, then its children's), without a list per object.
void CollectGraphics(GameObject* go, std::vector<Graphic*>& out) {
    // An inactive object hides everything below it as well, but objects in Template space are
    // walked even when inactive.
    if (!go->activeInHierarchy() && go->space() != ObjectSpace::Template) return;
    for (Component* c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c)) out.push_back(g);
    for (Transform* child : go->transform()->children()) CollectGraphics(child->gameObject(), out);
}

// Lists lent to the hover change of one pointer: enter and exit handlers may move pointers too.
std::vector<Ref<GameObject>> s_hoverHome;

}  // namespace

ENGINE_REGISTER_SYSTEM(UISystem, 100);

UISystem::UISystem() { s_current = this; }

UISystem::~UISystem() {
    // Only the system that is still current clears the pointer, so destroying an older one after a
    // newer was made leaves the newer in place.
    if (s_current == this) s_current = nullptr;
}

UISystem* UISystem::current() { return s_current; }

void UISystem::Register(Canvas* c) {
    // A canvas listed twice would be laid out twice and give every hit twice, so a repeat is
    // ignored.
    if (std::find(_canvases.begin(), _canvases.end(), c) == _canvases.end()) _canvases.push_back(c);
}

void UISystem::Unregister(Canvas* c) { std::erase(_canvases, c); }

void UISystem::Register(EventSystem* e) {
    // Order matters here: eventSystem() hands out the first entry, and the next one takes over
    // once that is unregistered.
    if (std::find(_eventSystems.begin(), _eventSystems.end(), e) == _eventSystems.end()) _eventSystems.push_back(e);
}

void UISystem::Unregister(EventSystem* e) { std::erase(_eventSystems, e); }

void UISystem::Register(LayoutGroup* g) {
    if (std::find(_layoutGroups.begin(), _layoutGroups.end(), g) == _layoutGroups.end()) _layoutGroups.push_back(g);
}

void UISystem::Unregister(LayoutGroup* g) { std::erase(_layoutGroups, g); }

// Forgets the pointers without sending exit, up or end-drag events. A release that arrives later
// finds no press and is ignored.
void UISystem::BeforeSceneUnload() { _pointers.clear(); }

void UISystem::UpdateLayout() {
    // Layout runs no behaviour code, so the lists cannot change under it; walk them in place.
    for (Canvas* c : _canvases)
        if (c->isRootCanvas()) c->UpdateRoot();
    // Outer groups first: an inner group's size may come from its parent. Equal depths keep
    // their order of registration.
    _groupOrder.clear();
    for (size_t i = 0; i < _layoutGroups.size(); ++i) {
        int depth = 0;
        // Counts the group's own transform too: a group on a root object has depth 1, one on a
        // grandchild of the root has depth 3.
        for (const Transform* t = _layoutGroups[i]->transform(); t; t = t->parent()) ++depth;
        _groupOrder.push_back({depth, static_cast<int>(i), _layoutGroups[i]});
    }
    // std::sort is not stable, so the index has to break ties. Groups registered with depths 3, 1,
    // 3 are arranged as second, first, third.
    std::sort(_groupOrder.begin(), _groupOrder.end(), [](const GroupOrder& a, const GroupOrder& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    for (const GroupOrder& g : _groupOrder) g.group->Arrange();
    for (Canvas* c : _canvases) {
        if (!c->isRootCanvas()) continue;
        if (RectTransform* rt = c->rectTransform()) rt->ApplyLayout(true);
    }
}

std::vector<RaycastResult> UISystem::Raycast(Vector2 screen) {
    RaycastHits(screen);
    std::vector<RaycastResult> out;
    out.reserve(_hits.size());
    // The results are copied out, so the caller's list survives the next ray, which clears _hits.
    for (const Hit& h : _hits) out.push_back(h.result);
    return out;
}

void UISystem::RaycastHits(Vector2 screen) {
    // Graphics answer a ray by their rectangles alone, so the buffers are never re-entered.
    _hits.clear();
    for (size_t ci = 0; ci < _canvases.size(); ++ci) {
        Canvas* root = _canvases[ci];
        // A nested canvas gets no pass of its own: its graphics are collected through its root,
        // and a second pass would report them twice.
        if (!root->isActiveAndEnabled() || !root->isRootCanvas()) continue;
        Camera* camera = root->eventCamera();
        _graphics.clear();
        CollectGraphics(root->gameObject(), _graphics);
        for (size_t gi = 0; gi < _graphics.size(); ++gi) {
            Graphic* g = _graphics[gi];
            if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
            if (!CanvasGroup::AllowsRaycasts(g->transform())) continue;
            if (!g->Raycast(screen, camera)) continue;
            // A nested canvas may sort on its own.
            int order = root->sortingOrder;
            if (Canvas* own = g->canvas(); own && own != root && own->overrideSorting) order = own->sortingOrder;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.camera = camera;
            r.screenPosition = screen;
            r.sortingOrder = order;
            // The index counts graphics that were passed over as well, and starts again at 0 for
            // each root canvas. Parents are collected before their children, so with a panel at 0
            // and its button at 1 the button lies on top.
            r.depth = static_cast<int>(gi);
            // The overlay flag and canvas index come from the root even when a nested canvas
            // supplied the order, so overrideSorting cannot lift a graphic of a camera canvas over
            // an overlay.
            _hits.push_back({r, root->renderMode == RenderMode::ScreenSpaceOverlay, static_cast<int>(ci)});
        }
    }
    // Overlays over camera canvases, then higher sorting orders, later canvases, later graphics.
    // Canvas and graphic index tell every two hits apart, so an unstable sort gives one order.
    std::sort(_hits.begin(), _hits.end(), [](const Hit& a, const Hit& b) {
        // An overlay of order 0 beats a camera canvas of order 50; between two overlays order 5
        // beats 2, and at equal orders canvas index 1 beats 0.
        if (a.overlay != b.overlay) return a.overlay;
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
}

// Records the front hit in the pointer's data as well as returning its object. Over nothing the
// current raycast is reset, while enterEventCamera keeps the last camera.
GameObject* UISystem::Top(PointerState& p) {
    RaycastHits(p.data.position);
    p.data.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front().result;
    if (!_hits.empty()) p.data.enterEventCamera = _hits.front().result.camera;
    return _hits.empty() ? nullptr : _hits.front().result.gameObject.get();
}

// Only objects on one of the two parent chains hear anything; shared ancestors stay hovered. Going
// from C (inside B inside A) to D (inside A), C and then B hear the exit, D hears the enter and A
// hears nothing.
void UISystem::UpdateHover(PointerState& p, GameObject* over) {
    GameObject* old = p.data.pointerEnter.get();
    if (old == over) return;
    // One list: first the objects the pointer leaves (from `old` up), then, from `leaving` on,
    // the ones it enters (from `over` up); the handlers hear them exit inside out, enter
    // outside in.
    Scratch<Ref<GameObject>> chain(s_hoverHome);
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent())
        if (!InChain(t->gameObject(), over)) chain->emplace_back(t->gameObject());
    const size_t leaving = chain->size();
    for (Transform* t = over ? over->transform() : nullptr; t; t = t->parent())
        if (!InChain(t->gameObject(), old)) chain->emplace_back(t->gameObject());
    // Set before the handlers run, so that a nested hover change to the same object finds nothing
    // to do.
    p.data.pointerEnter = over;
    for (size_t i = 0; i < leaving; ++i)
        if (GameObject* g = (*chain)[i].get())
            ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    // The test also decrements, so the body sees the last index down to `leaving`, and nothing
    // when no object is entered. Objects destroyed by an earlier handler give null and are
    // skipped.
    for (size_t i = chain->size(); i-- > leaving;)
        if (GameObject* g = (*chain)[i].get())
            ExecuteOn<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void UISystem::PointerDown(int id, Vector2 position) {
    // A second down without an up first ends the earlier press at its last known position, so that
    // the pressed object still hears its up.
    if (auto it = _pointers.find(id); it != _pointers.end() && it->second.down) PointerUp(id, it->second.data.position);
    UpdateLayout();
    PointerState& p = _pointers[id];
    p.data.pointerId = id;
    p.data.delta = position - p.data.position;
    // A pointer that hovers nothing, such as a finger that has just landed, has no useful previous
    // position, so the difference from it is dropped.
    if (!p.down && p.data.pointerEnter == nullptr) p.data.delta = Vector2::zero();
    p.data.position = position;
    p.data.pressPosition = position;
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    p.data.useDragThreshold = true;
    p.data.used = false;
    p.down = true;

    Ref<GameObject> over = Top(p);
    // Later moves overwrite the current raycast, so the one from the press is kept apart.
    p.data.pointerPressRaycast = p.data.pointerCurrentRaycast;
    p.data.pressEventCamera = p.data.pointerCurrentRaycast.camera;
    UpdateHover(p, over.get());

    // Pressing elsewhere than the selected widget lets go of the selection.
    if (EventSystem* es = eventSystem()) {
        // This is null when nothing under the pointer takes selection, so a press on empty space
        // also clears an existing selection.
        GameObject* selectable = GetEventHandler<ISelectHandler>(over.get());
        if (selectable != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
    }

    GameObject* downHandler = GetEventHandler<IPointerDownHandler>(over.get());
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over.get());
    // The nearest down handler takes the press; without one the click handler stands in, so a
    // widget that handles only clicks can still match on release.
    Ref<GameObject> press = downHandler ? downHandler : clickHandler;
    p.pressHandler = press;
    p.clickHandler = clickHandler;
    p.data.pointerPress = press;
    p.data.rawPointerPress = over;
    // Searched separately from the press, so the drag may belong to an ancestor, such as a
    // scrolling list around a pressed button.
    p.data.pointerDrag = GetEventHandler<IDragHandler>(over.get());
    float now = Time::unscaledTime();
    // After a press counted as 1 at 5.0 s, one at 5.2 s counts as 2, and one at 5.6 s starts again
    // at 1. The distance between presses plays no part.
    p.data.clickCount = now - p.data.clickTime < 0.3f ? p.data.clickCount + 1 : 1;
    p.data.clickTime = now;

    if (downHandler) ExecuteOn<IPointerDownHandler>(downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointers[id].data); });
    PointerState& after = _pointers[id];
    // Sent at the press, before any movement, so the handler can still clear useDragThreshold for
    // this drag.
    if (after.data.pointerDrag)
        ExecuteOn<IInitializePotentialDragHandler>(after.data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(_pointers[id].data);
        });
}

void UISystem::PointerMove(int id, Vector2 position) {
    UpdateLayout();
    PointerState& p = _pointers[id];
    p.data.pointerId = id;
    p.data.delta = position - p.data.position;
    p.data.position = position;
    Ref<GameObject> over = Top(p);
    UpdateHover(p, over.get());
    PointerState& q = _pointers[id];
    // Without a press on something draggable, a move changes only the position and the hover.
    if (!q.down || !q.data.pointerDrag) return;

    if (!q.data.dragging) {
        EventSystem* es = eventSystem();
        float threshold = static_cast<float>(es ? es->pixelDragThreshold : 10);
        // Measured from the press and not from the last move, so small steps add up. With a
        // threshold of 10, an offset of (6, 8) gives 100 and starts the drag, while (6, 7) gives
        // 85 and does not.
        bool far = (q.data.position - q.data.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (q.data.useDragThreshold && !far) return;
        q.data.dragging = true;
        ExecuteOn<IBeginDragHandler>(q.data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointers[id].data); });
        // A drag that another object takes ends the press of the pressed one.
        PointerState& r = _pointers[id];
        // When one object holds both the press and the drag, its press stays, and a release over
        // it can still click.
        if (r.pressHandler && r.pressHandler != r.data.pointerDrag) {
            ExecuteOn<IPointerUpHandler>(r.pressHandler.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_pointers[id].data); });
            PointerState& s = _pointers[id];
            s.data.eligibleForClick = false;
            // With no press handler left, PointerUp does not send a second up.
            s.pressHandler = nullptr;
            s.data.pointerPress = nullptr;
        }
    }
    // The move that starts a drag also sends its first OnDrag, after OnBeginDrag.
    PointerState& d = _pointers[id];
    if (d.data.dragging && d.data.pointerDrag)
        ExecuteOn<IDragHandler>(d.data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(_pointers[id].data); });
}

void UISystem::PointerUp(int id, Vector2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end() || !it->second.down) return;
    UpdateLayout();
    PointerState& p = it->second;
    p.data.delta = position - p.data.position;
    p.data.position = position;
    Ref<GameObject> over = Top(p);
    // Copied before any event goes out, because a handler may change or remove the state; the
    // steps below go by the values at release.
    Ref<GameObject> press = p.pressHandler;
    Ref<GameObject> drag = p.data.pointerDrag;
    bool dragging = p.data.dragging;
    bool eligible = p.data.eligibleForClick;
    // Cleared before the handlers run, so a nested down or up for this id does not release the
    // same press again.
    p.down = false;

    if (press) ExecuteOn<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_pointers[id].data); });
    // A click needs the release over the same object that took the press.
    GameObject* clickHere = GetEventHandler<IPointerClickHandler>(over.get());
    if (press && eligible && press.get() == clickHere)
        ExecuteOn<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointers[id].data); });
    // The drop comes before the end of the drag and while pointerDrag is still set, so the target
    // can see what was dropped on it.
    if (dragging && over) {
        if (GameObject* drop = GetEventHandler<IDropHandler>(over.get()))
            ExecuteOn<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(_pointers[id].data); });
    }
    if (dragging && drag) ExecuteOn<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(_pointers[id].data); });

    PointerState& done = _pointers[id];
    done.pressHandler = nullptr;
    done.clickHandler = nullptr;
    done.data.pointerPress = nullptr;
    done.data.pointerDrag = nullptr;
    done.data.dragging = false;
    done.data.eligibleForClick = false;
    // A lifted finger leaves; the mouse stays where it is.
    if (id >= 0) {
        // Has to come before the erase, since the exit handlers are given this state's data.
        UpdateHover(done, nullptr);
        _pointers.erase(id);
    }
}

// The address points into the map and holds until this pointer is removed, by a finger's release
// or a scene unload.
const PointerEventData* UISystem::pointer(int id) const {
    auto it = _pointers.find(id);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

// Casts a new ray at the stored position without refreshing the layout. An id of -1 with no state
// of its own asks about all pointers; any other unknown id gives false.
bool UISystem::IsPointerOverGameObject(int id) {
    auto check = [this](PointerState& p) { return Top(p) != nullptr; };
    if (auto it = _pointers.find(id); it != _pointers.end()) return check(it->second);
    if (id == -1)
        for (auto& [key, p] : _pointers)
            if (check(p)) return true;
    return false;
}

}  // namespace engine
