#include "input/touch/UIDragHandler.h"

#include <string>

#include "input/touch/DraggableImage.h"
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
        saver.Load<engine::Vector2>(Key(i), [image](engine::Vector2 p) { image->rectTransform()->SetAnchoredPosition(p); });
    }
}

std::string UIDragHandler::Key(size_t index) { return "dragImages" + std::to_string(index); }

}  // namespace Vesk
