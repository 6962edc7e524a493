#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEventData.h"

namespace Vesk {

ENGINE_ENUM(LeanDirection, int, Left = -1, Right = 1)

// A hold-to-lean area: pressed it leans to its side, released it stands upright.
class LeanField : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    LeanDirection leanDirection = LeanDirection::Right;  // the side this field leans to

    engine::Event<float> OnLeanDirectionChange;  // -1, +1, or 0 on release

    void Fields(engine::FieldVisitor& v) override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace Vesk
