/*
 * Runs the stored calls, then destroys a one-time area's object.
 */
#include "interaction/ActionArea.h"

ENGINE_REGISTER(ActionArea);

void ActionArea::DoAction() {
    onAction.Invoke();
    if (isOneTimeAction) Destroy(gameObject());
}
