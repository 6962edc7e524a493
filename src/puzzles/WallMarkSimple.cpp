#include "puzzles/WallMarkSimple.h"

#include "interaction/HandItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "puzzles/IRoadLevel.h"

ENGINE_REGISTER(WallMarkSimple);

void WallMarkSimple::Awake() { _renderer = GetComponent<engine::Renderer>(); }

void WallMarkSimple::Interact() {
    // A tap with the spray in hand reaches the mark twice (the tap and the paint): one mark.
    if (isMarked) return;
    if (_renderer && _renderer->material()) _renderer->material()->SetMainTexture(textureToDraw.get());
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    isMarked = true;
    if (IRoadLevel* level = FindObjectOfType<IRoadLevel>()) level->CheckMarks();
}

bool WallMarkSimple::ReceiveItem(HandItem& item) {
    if (item.itemType != ItemType::Spray) return false;
    Interact();
    return true;
}
