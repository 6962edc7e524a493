#pragma once

// A level script or puzzle that plays its scare when a monster wagon wakes up. The wagons find
// it in the scene through this interface, so they need not know the levels.
class IScaryWagonListener {
public:
    virtual ~IScaryWagonListener() = default;

    // A monster wagon has just woken up.
    virtual void PlayScarySound() = 0;
};
