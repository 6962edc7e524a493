#pragma once

namespace Vesk::Input {

// What the on-screen controls ask of the player's body: which locomotion features it has, so
// that only their buttons show, and whether running is possible right now.
class IPlayerFeatures {
public:
    virtual ~IPlayerFeatures() = default;

    virtual bool HasSitState() const = 0;
    virtual bool HasJumpState() const = 0;
    virtual bool HasRunState() const = 0;
    virtual bool HasLeanState() const = 0;
    // The body has a run state and its entry check passes now (stamina allows it).
    virtual bool CanRun() const = 0;
    // The ladder state is the current one.
    virtual bool IsClimbing() const = 0;
};

}  // namespace Vesk::Input
