/*
 * Paints a mark with the picture for its wagon's kind, then turns off its collider. The spray
 * arrives through ReceiveItem, which goes through Interact to MarkWall. A static flag shared by
 * all these marks limits the dialog to the first one painted.
 */
#include "puzzles/WallMarkLevel3.h"

#include "dialog/DialogSystem.h"
#include "interaction/HandItem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "trains/Wagon.h"

ENGINE_REGISTER(WallMarkLevel3);

engine::RunStatic<bool> WallMarkLevel3::firstMarkPainted{false};

void WallMarkLevel3::Awake() { _wallRenderer = GetComponent<engine::Renderer>(); }

void WallMarkLevel3::MarkWall() {
    Wagon* wagon = GetComponentInParent<Wagon>();
    // The kind's value is the index into texturesByType, and a mark under no wagon counts as
    // Common. A kind beyond the list leaves the picture as it is.
    const auto kind = static_cast<size_t>(wagon ? wagon->wagonType : WagonType::Common);
    if (_wallRenderer && kind < texturesByType.size())
        _wallRenderer->material()->SetMainTexture(texturesByType[kind].get());
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    if (firstMarkPainted.value) return;
    firstMarkPainted.value = true;
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level3_MarkedFirst);
}

bool WallMarkLevel3::ReceiveItem(HandItem& item) {
    if (item.itemType != ItemType::Spray) return false;
    Interact();
    return true;
}
