#pragma once

// A level script that follows the openable wagons (the pairs game). The wagons find it in the
// scene through this interface, so they need not know the levels; a scene may have none.
class IOpenWagonListener {
public:
    virtual ~IOpenWagonListener() = default;

    // An openable wagon has just opened.
    virtual void OnOpen() = 0;
};
