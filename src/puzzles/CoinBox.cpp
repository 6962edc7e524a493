/*
 * Pays out coins through Interact, whether it is called directly or through ReceiveItem, which
 * lets only the guitar in.
 */
#include "puzzles/CoinBox.h"

#include "core/SoundManager.h"
#include "interaction/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(CoinBox);

void CoinBox::Interact() {
    // A strike during the last one's punch starts from the box's true size.
    engine::Tween::Complete(transform());
    // With coinsCount 2, the first strike raises the count to 1 and returns at the second check;
    // the second raises it to 2 and goes on to empty the box.
    if (_currentCoinsCount >= coinsCount) return;
    Inventory* inventory = FindObjectOfType<Inventory>();
    if (inventory) inventory->AddItem(coinItem.get());
    ++_currentCoinsCount;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(coinSound.get(), 1.0f, 1.0f, false);
    engine::Tween::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
    if (_currentCoinsCount < coinsCount) return;
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->material()->SetMainTexture(usedTexture.get());
    if (inventory) inventory->RemoveItem(ItemType::Guitar);
    // Only the collider is removed; the box itself stays in view with its used texture.
    if (auto* collider = GetComponent<engine::Collider>()) Destroy(collider);
}

bool CoinBox::ReceiveItem(HandItem& item) {
    if (item.itemType != ItemType::Guitar) return false;
    Interact();
    return true;
}
