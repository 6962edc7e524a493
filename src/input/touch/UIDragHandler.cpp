#include "input/touch/UIDragHandler.h"

#include <string>

#include "input/touch/DraggableImage.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Vesk {

using Utils::SaveLoad::ISaver;
using Utils::SaveLoad::PlayerPrefsSaver;

void UIDragHandler::Initialize() {
    _initialSaver = std::make_unique<PlayerPrefsSaver>("InitialMobileUISetup");
    _newSaver = std::make_unique<PlayerPrefsSaver>("NewMobileUISetup");
    // Every scene load stores its own layout first, so the reset button restores this scene's.
    Save(*_initialSaver);
    Load(*_newSaver);
}

void UIDragHandler::StartDrag() {
    // Already editing: starting again would lose track of what to turn back on.
    if (isDragging()) return;
    for (const engine::Ref<engine::Image>& ref : dragImages) {
        engine::Image* image = ref.get();
        if (!image) continue;
        Edited edited;
        edited.image = image;
        // The controls stay visible (their graphics stay on) but stop working.
        for (engine::Behaviour* b : image->GetComponentsInChildren<engine::Behaviour>()) {
            if (dynamic_cast<engine::Graphic*>(b) || !b->enabled()) continue;
            b->SetEnabled(false);
            edited.disabled.push_back(b);
        }
        if (!image->sprite) image->color = outlineColor;
        edited.draggable = image->gameObject()->AddComponent<DraggableImage>();
        _draggableImages.push_back(std::move(edited));
    }
}

void UIDragHandler::EndDrag() {
    for (Edited& edited : _draggableImages) {
        // Only what StartDrag turned off comes back on: a part the scene keeps off (an outline
        // shown only while running) stays off.
        for (const engine::Ref<engine::Behaviour>& b : edited.disabled)
            if (b) b->SetEnabled(true);
        if (engine::Image* image = edited.image.get(); image && !image->sprite) image->color = engine::Color(0, 0, 0, 0);
        if (DraggableImage* draggable = edited.draggable.get()) engine::Object::Destroy(draggable);
    }
    _draggableImages.clear();
    if (_newSaver) Save(*_newSaver);
}

void UIDragHandler::ReturnInitialPositions() {
    if (_initialSaver) Load(*_initialSaver);
}

void UIDragHandler::Save(ISaver& saver) {
    for (size_t i = 0; i < dragImages.size(); ++i)
        if (engine::Image* image = dragImages[i].get()) saver.Save(Key(i), image->rectTransform()->anchoredPosition());
}

void UIDragHandler::Load(ISaver& saver) {
    for (size_t i = 0; i < dragImages.size(); ++i) {
        engine::Image* image = dragImages[i].get();
        if (!image) continue;
        saver.Load<engine::Vector2>(Key(i), [&](engine::Vector2 p) {
            // The editor never lets a control leave the screen, so a stored place that does is
            // damaged (or from a much larger screen): the control keeps its place.
            engine::RectTransform* rect = image->rectTransform();
            const engine::Vector2 before = rect->anchoredPosition();
            rect->SetAnchoredPosition(p);
            if (IsOnScreen(*rect)) return;
            rect->SetAnchoredPosition(before);
            engine::Debug::LogError("Saved place of the control '" + image->gameObject()->name() + "' (" + Key(i) +
                                    ") is off the screen: " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                    "; it keeps its place");
        });
    }
}

bool UIDragHandler::IsOnScreen(const engine::RectTransform& rect) {
    // Half a pixel of slack for rounding in the canvas scale.
    constexpr float slack = 0.5f;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    for (const engine::Vector3& c : corners)
        if (!(c.x >= -slack && c.x <= width + slack && c.y >= -slack && c.y <= height + slack)) return false;
    return true;
}

std::string UIDragHandler::Key(size_t index) { return "dragImages" + std::to_string(index); }

}  // namespace Vesk
