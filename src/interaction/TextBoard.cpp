/*
 * Adds coinItem to the inventory on the first interaction and then sets a flag, so that later ones
 * only play the other clip.
 */
#include "interaction/TextBoard.h"

#include "core/SoundManager.h"
#include "interaction/Inventory.h"

ENGINE_REGISTER(TextBoard);

void TextBoard::Interact() {
    SoundManager* sound = SoundManager::Instance();
    if (_isCoinEarned) {
        if (sound) sound->PlayClip(coinNotEarnedClip.get(), 1.0f, 1.0f, false);
        return;
    }
    if (Inventory* inventory = FindObjectOfType<Inventory>()) inventory->AddItem(coinItem.get());
    if (sound) sound->PlayClip(coinEarnedClip.get(), 1.0f, 1.0f, false);
    _isCoinEarned = true;
}
