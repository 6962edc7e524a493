#pragma once

#include "platform/core/Enum.h"

// Which dialog sequence is wanted. Chapter 1 levels use the hundreds of their level number,
// chapters 2 and 3 the values from 502 on. `None` (0) means no dialog, wherever it is stored.
ENGINE_ENUM(DialogType, int,
            None = 0,
            // Level 1
            Level1_Door = 100, Level1_OhShit = 101, Level1_WhatHappened = 102, Level1_PickedUpSpray = 103,
            Level1_Solved = 104, Level1_FindSpray = 105,
            // Level 2
            Level2_Door = 200, Level2_Solved = 201, Level2_WallButtonPressed = 202, Level2_Hint = 203,
            // Level 3
            Level3_Door = 300, Level3_Solved = 301, Level3_GuitarPicked = 302, Level3_MarksShown = 303,
            Level3_MarkedFirst = 304, Level3_WagonCheck = 305,
            // Level 4
            Level4_GeraldAlive = 400, Level4_Wheather = 401, Level4_Drug = 402, Level4_FoundLimbs = 403,
            Level4_Wagons = 404, Level4_TurnOnLight = 405, Level4_FoundGerald = 406, Level4_PutLimbs = 407,
            // Level 5
            Level5_Meet = 500, Level5_End = 501,
            // Chapter 2
            C2_Level4_1 = 502, C2_Level4_2 = 503, C2_Level4_3 = 504, C2_Level4_4 = 505, C2_Level4_5 = 506,
            C2_Level4_6 = 507, C2_Level4_7 = 508, C2_Level4_8 = 509, C2_Level4_0 = 510, C2_Level1_Dev = 511,
            C2_Level1_Mario = 512, C2_Level1_Matrix = 513, C2_Level1_Claw = 514, C2_Level1_Guitar = 515,
            C2_Level1_End = 516, C2_Level1_System = 517, C2_Level1_HappyHouse = 518, C2_Level2_Start = 519,
            C2_Level2_End = 520, C2_Level3_Grave = 521, C2_Level5_Hello = 522, C2_Level5_End = 523,
            // Chapter 3
            C3_Level5_DanceJack = 524, C3_Level5_DanceGerald = 525, C3_Level5_DanceTrixy = 526,
            C3_Level5_DanceHector1 = 527, C3_Level5_DanceHector2 = 528, C3_Level5_DanceHector3 = 529,
            C3_Level5_Hello = 530, C3_Level5_End = 531, C3_Level1_Puzzle = 532, C3_Level1_End = 533,
            C3_Level2_DidntSeeCode = 534, C3_Level2_KnowCode = 535, C3_Level2_End = 536,
            C3_Level3_Variatns = 537, C3_Level3_Points = 538, C3_Level3_Chicken = 539, C3_Level4_End = 540)
