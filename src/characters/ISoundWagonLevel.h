#pragma once

// The sound-wagon level's script as the spinning cat sees it: whether the player marked the
// right wagons, and the door it opens then. The level script lives with the levels, which may
// include the characters but not the other way round.
class ISoundWagonLevel {
public:
    virtual ~ISoundWagonLevel() = default;

    // Whether exactly the right sound wagons are marked.
    virtual bool CheckMarks() = 0;
    // Opens the level's door (sound, advertising, doors, dialog); every call repeats it.
    virtual void OpenDoor() = 0;
};
