#pragma once

#include "interaction/InterObject.h"

// The claw machine's button. The crosshair shows it in yellow; the machine's work comes
// with the claw machine.
class ClawButton : public InterObject {};
