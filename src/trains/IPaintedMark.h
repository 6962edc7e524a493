#pragma once

// A mark on a wall or a wagon as the trains' classes read it (road packs count their marks,
// sound wagons ask theirs). The marks themselves are puzzle devices, which may include the
// trains but not the other way round.
class IPaintedMark {
public:
    virtual ~IPaintedMark() = default;

    // Whether the mark now shows its painted (or true) picture.
    virtual bool IsMarked() const = 0;
};
