/*
 * Sends the inherited button press to a WagonOpenable2; click, cap and warning stay with the base
 * class.
 */
#include "trains/OpenWagonButton2.h"

#include "platform/core/TypeRegistry.h"
#include "trains/WagonOpenable2.h"

ENGINE_REGISTER(OpenWagonButton2);

bool OpenWagonButton2::OpenWagon() {
    auto* wagon = GetComponentInParent<WagonOpenable2>();
    if (wagon) wagon->Open();
    return wagon != nullptr;
}
