#include "puzzles/ClawButton.h"

#include "puzzles/ClawMachine.h"

ENGINE_REGISTER(ClawButton);

void ClawButton::Interact() {
    // The machine whose button this is; one that names no button takes any.
    ClawMachine* fallback = nullptr;
    for (ClawMachine* machine : FindObjectsOfType<ClawMachine>()) {
        if (machine->clawButton.get() == this) {
            machine->StartGrab();
            return;
        }
        if (!machine->clawButton && !fallback) fallback = machine;
    }
    if (fallback) fallback->StartGrab();
}
