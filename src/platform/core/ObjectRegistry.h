#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace engine {

// Engine side: owns every object's memory and its slot, and runs delayed destruction.
class ObjectRegistry {
public:
    static void Register(Object* o);
    static void Unregister(Object* o);
    // The live object with this instance id, or null.
    static Object* FromInstanceID(uint64_t id);
    // Queues destruction at the end of the frame, or later by game time.
    static void RequestDestroy(Object* o, float delay);
    // Destroys what is due (end of frame).
    static void ProcessDestroys(double now);
    // Frees an object now, with its lifecycle callbacks.
    static void DestroyNow(Object* o);
    // Frees everything (engine shutdown, test reset).
    static void DestroyAll();
    static size_t liveCount();
};

}  // namespace engine
