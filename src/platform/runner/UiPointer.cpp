#include "platform/runner/UiPointer.h"

#include <vector>

#include "platform/core/Cursor.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/input/Touchscreen.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

struct PendingTouch {
    int touchId;
    TouchPhase phase;
    Vector2 position;
};

std::vector<PendingTouch>& Pending() {
    static std::vector<PendingTouch> pending;
    return pending;
}

void Deliver(const PendingTouch& t) {
    if (t.phase == TouchPhase::Began) EventSystem::PointerDown(t.touchId, t.position);
    else if (t.phase == TouchPhase::Moved) EventSystem::PointerMove(t.touchId, t.position);
    else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) EventSystem::PointerUp(t.touchId, t.position);
}

// Hands the fingers to the UI once the input update (order -100) has put them on the
// touchscreen; each engine starts with nothing pending.
class UiTouchSystem : public EngineSystem {
public:
    UiTouchSystem() { Pending().clear(); }
    ~UiTouchSystem() override { Pending().clear(); }
    void BeginFrame() override {
        // Fingers queued while these go out wait for the next frame; the two lists trade
        // buffers, so neither allocates once grown.
        _due.clear();
        _due.swap(Pending());
        for (const PendingTouch& t : _due) Deliver(t);
        _due.clear();
    }

private:
    std::vector<PendingTouch> _due;
};

// Whether the UI renderer draws the label: it needs an enabled canvas above it, and neither its
// colour nor a canvas group (the death screen's fade, for one) may have faded it out.
bool Shown(const Text& text) {
    if (!text.enabled()) return false;
    Canvas* root = nullptr;
    for (const Transform* t = text.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    if (!root) return false;
    if (root->renderMode == RenderMode::WorldSpace && !root->eventCamera()) return false;
    return text.color.a * CanvasGroup::AlphaAt(text.transform()) > 0.0f;
}

}  // namespace

ENGINE_REGISTER_SYSTEM(UiTouchSystem, -99);

Vector2 UiPointer::MousePoint(Vector2 screenPos) {
    if (Cursor::lockState() != CursorLockMode::Locked) return screenPos;
    return Vector2(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2));
}

void UiPointer::Down(int pointerId, Vector2 screenPos) { EventSystem::PointerDown(pointerId, screenPos); }
void UiPointer::Move(int pointerId, Vector2 screenPos) { EventSystem::PointerMove(pointerId, screenPos); }
void UiPointer::Up(int pointerId, Vector2 screenPos) { EventSystem::PointerUp(pointerId, screenPos); }

void UiPointer::Finger(Touchscreen& screen, int touchId, TouchPhase phase, Vector2 screenPos) {
    screen.QueueTouch(touchId, phase, screenPos);
    Pending().push_back({touchId, phase, screenPos});
}

bool UiPointer::CentreOf(const std::string& objectName, Vector2& screen, std::string& error) {
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        error = "no active object named '" + objectName + "'";
        return false;
    }
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        error = "'" + objectName + "' is not a UI widget";
        return false;
    }
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Canvas* canvas = nullptr;
    for (const Transform* t = go->transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
    const Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    screen = RectTransformUtility::WorldToScreenPoint(camera, centre);
    return true;
}

nlohmann::json UiPointer::Labels() {
    nlohmann::json labels = nlohmann::json::object();
    auto add = [&](const GameObject* go, const std::string& text) {
        // Labels that share a name are told apart by their order: "Name", "Name #2", ...
        std::string key = go->name();
        for (int n = 2; labels.contains(key); ++n) key = go->name() + " #" + std::to_string(n);
        labels[key] = text;
    };
    for (const Text* t : Object::FindObjectsOfType<Text>())
        if (Shown(*t)) add(t->gameObject(), t->text);
    for (const TextMesh* t : Object::FindObjectsOfType<TextMesh>()) add(t->gameObject(), t->text);
    return labels;
}

}  // namespace engine
