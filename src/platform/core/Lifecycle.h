#pragma once

#include <exception>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"

namespace engine {

// Engine side: drives components through Awake/OnEnable/Start/OnDisable/OnDestroy as their
// objects activate, and keeps the per-frame call lists.
class Lifecycle {
public:
    // The component's object became active in a live scene (or the component was added to one).
    static void Activate(Component* c);
    // The component's object left the active hierarchy.
    static void Deactivate(Component* c);
    // The component is being destroyed.
    static void Destroy(Component* c);
    // A behaviour's enabled flag changed while its object is active.
    static void EnabledChanged(Behaviour* b);

    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunGUI();
    static void Reset();
    static size_t updateCount();

    // Runs a callback of game code; an escaping error is logged, never thrown on.
    template <class F>
    static void Guard(const Object* who, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Report(who, what, e.what());
        } catch (...) {
            Report(who, what, "unknown error");
        }
    }
    static void Report(const Object* who, const char* what, const char* message);

private:
    static void LeaveCallLists(Behaviour* b);
};

}  // namespace engine
