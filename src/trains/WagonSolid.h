#pragma once

#include "platform/core/Behaviour.h"

// Marks a wagon that the picture puzzle shakes; no data, no behaviour.
class WagonSolid : public engine::Behaviour {};
