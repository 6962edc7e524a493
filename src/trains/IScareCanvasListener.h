#pragma once

// A level script that shows its scare picture when a scare wagon opens. The wagons find it in
// the scene through this interface, so they need not know the levels; a scene may have none.
class IScareCanvasListener {
public:
    virtual ~IScareCanvasListener() = default;

    // A scare wagon has just opened.
    virtual void OpenScareCanvas() = 0;
};
