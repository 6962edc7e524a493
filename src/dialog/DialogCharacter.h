#pragma once

#include "platform/core/Enum.h"

// Who speaks a phrase; the subtitle shows the name in capitals.
ENGINE_ENUM(DialogCharacter, int,
            Jack = 0,
            Gerald = 1,
            Hector = 2,
            Trixie = 3,
            System_Message = 4)
