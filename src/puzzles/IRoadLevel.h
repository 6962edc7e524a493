#pragma once

// The road level's script as its wall marks see it: each painted mark asks it to count again.
// The level script lives with the levels, which may include the puzzles but not the other way round.
class IRoadLevel {
public:
    virtual ~IRoadLevel() = default;

    // Refreshes the level's progress labels; true when every pack is complete.
    virtual bool CheckMarks() = 0;
};
