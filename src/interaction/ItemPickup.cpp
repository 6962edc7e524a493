/*
 * Finds the pickup's renderer on the first frame; without one, outline requests do nothing.
 */
#include "interaction/ItemPickup.h"

ENGINE_REGISTER(ItemPickup);

void ItemPickup::Start() { _meshRenderer = GetComponent<engine::Renderer>(); }

void ItemPickup::SetOutline(bool value) {
    if (!_meshRenderer) return;
    TweenOutline(_meshRenderer.get(), value ? maxThickness : 0.0f);
}
