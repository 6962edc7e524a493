#pragma once

#include <cstdint>

#include "platform/core/Coroutine.h"

namespace engine {

class Behaviour;

// Engine side: runs the timed sequences of behaviours and the delayed named calls.
class CoroutineScheduler {
public:
    static CoroutineHandle Start(Behaviour* owner, Coroutine routine);
    static void Stop(CoroutineHandle handle);
    static void StopAll(const Behaviour* owner);
    static bool IsRunning(uint64_t id);

    static void Invoke(Behaviour* owner, std::string_view method, float delay, float repeatRate);
    static void CancelInvoke(const Behaviour* owner, std::string_view method);  // empty: all
    static bool IsInvoking(const Behaviour* owner, std::string_view method);

    // Passes of the frame.
    static void ResumeFixed();
    static void ResumeFrame();
    static void ResumeEndOfFrame();
    static void Reset();
    static size_t runningCount();
};

}  // namespace engine
