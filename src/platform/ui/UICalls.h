#pragma once

#include "platform/core/CallList.h"

namespace engine {

class GameObject;

// Runs a widget's scene call list; calls without a fixed argument to a method that takes one
// get the widget's new value.
void InvokeWithValue(const CallList& list, const CallArg& value);

// Runs `call` on every active and enabled behaviour of `go` that implements the handler
// interface I; true when one did.
template <class I, class F>
bool ExecuteOn(GameObject* go, F call);
// The first object from `go` up its parents with an active and enabled handler I, or null.
template <class I>
GameObject* GetEventHandler(GameObject* go);

}  // namespace engine

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scratch.h"

namespace engine {

namespace detail {
// The targets of UI events, one home for each depth of nesting: pointer drags send one a frame,
// and a gamepad's move re-enters with the select and deselect it causes. Deeper nesting shares
// the last home (and grows a buffer of its own).
constexpr int kExecuteOnHomes = 4;
inline int& ExecuteOnDepth() {
    static int depth = 0;
    return depth;
}
inline std::vector<Ref<Component>>& ExecuteOnHome(int depth) {
    static std::vector<Ref<Component>> homes[kExecuteOnHomes];
    return homes[depth < kExecuteOnHomes ? depth : kExecuteOnHomes - 1];
}
struct ExecuteOnNesting {
    int depth;
    ExecuteOnNesting() : depth(ExecuteOnDepth()++) {}
    ~ExecuteOnNesting() { --ExecuteOnDepth(); }
    ExecuteOnNesting(const ExecuteOnNesting&) = delete;
    ExecuteOnNesting& operator=(const ExecuteOnNesting&) = delete;
};
}  // namespace detail

template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (Component* c : t->gameObject()->components()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b && b->isActiveAndEnabled() && dynamic_cast<I*>(c)) return t->gameObject();
        }
    }
    return nullptr;
}

template <class I, class F>
bool ExecuteOn(GameObject* go, F call) {
    if (!go) return false;
    Ref<GameObject> alive(go);
    bool handled = false;
    // A handler may add or remove components; walk a copy and check each is still there.
    detail::ExecuteOnNesting nesting;
    Scratch<Ref<Component>> targets(detail::ExecuteOnHome(nesting.depth));
    targets->assign(go->components().begin(), go->components().end());
    for (const Ref<Component>& r : *targets) {
        Component* c = r.get();
        auto* b = dynamic_cast<Behaviour*>(c);
        I* handler = dynamic_cast<I*>(c);
        if (!alive || !b || !handler || !b->isActiveAndEnabled()) continue;
        handled = true;
        Lifecycle::Guard(c, "UI event", [&] { call(*handler); });
    }
    return handled;
}

}  // namespace engine
