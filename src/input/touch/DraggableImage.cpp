/*
 * Moves a UI rectangle along with the pointer. Each drag event's delta is first tried on the four
 * world corners, and the position changes only if every shifted corner is still within the screen.
 * Awake has to find the rectangle first; without one, drags do nothing.
 */
#include "input/touch/DraggableImage.h"

#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::DraggableImage);

void DraggableImage::Awake() { _rectTransform = GetComponent<engine::RectTransform>(); }

// A drag that would leave the screen is dropped whole; the control does not slide along the edge.
void DraggableImage::OnDrag(engine::PointerEventData& eventData) {
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect || !StaysOnScreen(eventData.delta)) return;
    rect->transform()->SetPosition(rect->transform()->position() +
                                   engine::Vector3(eventData.delta.x, eventData.delta.y, 0.0f));
}

bool DraggableImage::StaysOnScreen(engine::Vector2 movement) const {
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (const engine::Vector3& c : corners) {
        const float x = c.x + movement.x, y = c.y + movement.y;
        // The edges themselves count as inside: on a screen 1080 wide, a corner at x 1070 may move
        // by 10 but not by 11.
        if (x < 0.0f || x > width || y < 0.0f || y > height) return false;
    }
    return true;
}

}  // namespace Vesk
