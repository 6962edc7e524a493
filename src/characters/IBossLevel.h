#pragma once

// The level script of a boss scene, as the boss sees it (the level script itself lives with the
// levels, which may include the characters but not the other way round).
class IBossLevel {
public:
    virtual ~IBossLevel() = default;

    // The boss is beaten: the level stores the chapter's end.
    virtual void GameOver() = 0;
    // The boss has flown off: the end screen.
    virtual void ShowEnd() = 0;
};
