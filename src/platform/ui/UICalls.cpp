/*
 * Runs a widget's scene call list with its new value. Calls with a fixed argument, or aimed at the
 * GameObject itself, run as stored; the others find their component and method by name on each
 * run, and a vanished target is skipped.
 */
#include "platform/ui/UICalls.h"

#include "platform/core/Debug.h"

namespace engine {

void InvokeWithValue(const CallList& list, const CallArg& value) {
    // A call may change the list's owner; run over a copy.
    std::vector<SceneCall> calls = list.calls;
    for (const SceneCall& call : calls) {
        if (!std::holds_alternative<std::monostate>(call.argument) || call.component.empty() ||
            call.component == "GameObject") {
            call.Invoke();
            continue;
        }
        GameObject* go = call.target.get();
        if (!go) continue;
        Component* receiver = go->GetComponentByName(call.component);
        if (!receiver) continue;
        const MethodEntry* entry = TypeRegistry::FindMethod(*receiver, call.method);
        if (!entry) {
            Debug::LogError("Scene call: " + call.component + " has no method '" + call.method + "'");
            continue;
        }
        // A method of any other arity gets an empty argument.
        CallArg arg = entry->arity == 1 ? value : CallArg{};
        Lifecycle::Guard(receiver, call.method.c_str(), [&] { entry->call(*receiver, arg); });
    }
}

}  // namespace engine
