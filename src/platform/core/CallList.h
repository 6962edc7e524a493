#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace engine {

class GameObject;

// One scene-configured call: a registered method of a component on a target object, with a
// fixed argument.
struct SceneCall {
    Ref<GameObject> target;   // the object whose component is called
    std::string component;    // registered component type name
    std::string method;       // registered method name
    CallArg argument;         // fixed argument (none, bool, int, float, string or object)

    void Fields(FieldVisitor& v) { v("target", target)("component", component)("method", method)("argument", argument); }
    // Names an unknown component type or method ("" when the call can be made).
    std::string Validate() const;
    // Runs the call; a missing target or component is skipped quietly, an unknown method logged.
    void Invoke() const;
};

// A list of scene-configured calls run in order (buttons, condition packs, trigger areas).
struct CallList {
    std::vector<SceneCall> calls;

    void Fields(FieldVisitor& v) { v("calls", calls); }
    void Invoke() const;
    bool empty() const { return calls.empty(); }
};

// Lists are written in scene files as plain arrays of calls.
template <>
struct FieldIO<CallList> {
    static void Read(const Json& j, CallList& v, FieldVisitor& fv) { FieldIO<std::vector<SceneCall>>::Read(j, v.calls, fv); }
    static Json Write(const CallList& v, FieldVisitor& fv) { return FieldIO<std::vector<SceneCall>>::Write(v.calls, fv); }
};

}  // namespace engine
