#pragma once

#include "platform/core/Enum.h"

// The kind of an item; also what an interactable needs in the hand (`Common`: nothing).
// The limb values 6..9 stay consecutive: a limb keeper matches limb index + 6.
ENGINE_ENUM(ItemType, int,
            Common = 0,
            Spray = 1,
            Skateboard = 2,
            Guitar = 3,
            Key = 4,
            Coin = 5,
            HandLeft = 6,
            HandRight = 7,
            LegLeft = 8,
            LegRight = 9,
            Radar = 10,
            Aspirin = 11,
            C2_Pill = 12,
            C2_Phone = 13,
            C2_Cucumber = 14,
            C2_Chicken = 15,
            C2_Hand = 16,
            C2_Joystick = 17,
            C2_Soap = 18,
            C2_Spanner = 19,
            C2_Headphones = 20,
            C2_ZombieHand = 21)
