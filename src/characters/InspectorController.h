#pragma once

#include "platform/core/Behaviour.h"

// The Inspector, the boss of the chapter endings. The crosshair shows it in red; its fields
// and its battle come with the boss.
class InspectorController : public engine::Behaviour {};
