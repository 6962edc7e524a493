#include "interaction/Lock.h"

#include "interaction/ILockChecker.h"
#include "interaction/Inventory.h"

ENGINE_REGISTER(Lock);

void Lock::Interact() {
    if (isOpened) return;
    isOpened = true;
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
    if (Inventory* inventory = FindObjectOfType<Inventory>()) inventory->RemoveItem(ItemType::Key);
    // The level scripts that count locks (chapter 2 and 3, level 3; the gate of Gerald's rooms)
    // implement ILockChecker.
    for (ILockChecker* checker : FindObjectsOfType<ILockChecker>()) checker->CheckLocks();
}
