/*
 * Checks and runs calls configured in scene data: a component type and method are looked up by
 * name in TypeRegistry and called with a stored argument. An empty component name or "GameObject"
 * means the target object itself, whose one supported method is SetActive. Validate looks only at
 * the names, while Invoke resolves the target on each run.
 */
#include "platform/core/CallList.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"

namespace engine {

std::string SceneCall::Validate() const {
    if (component.empty() || component == "GameObject") {
        return method == "SetActive" ? "" : "GameObject has no method '" + method + "'";
    }
    const TypeInfo* info = TypeRegistry::Find(component);
    if (!info) return "unknown component type '" + component + "'";
    if (!info->methods.Find(method)) return "component '" + component + "' has no method '" + method + "'";
    return "";
}

void SceneCall::Invoke() const {
    GameObject* go = target.get();
    if (!go) return;
    Component* c = component.empty() || component == "GameObject" ? nullptr : go->GetComponentByName(component);
    // Stays null when a named component is not on the target, which ends the call without a log.
    Object* receiver = c ? static_cast<Object*>(c) : (component.empty() || component == "GameObject" ? go : nullptr);
    if (!receiver) return;
    if (receiver == go) {
        // The object's own operations.
        if (method == "SetActive") go->SetActive(detail::ArgToBool(argument));
        else Debug::LogError("Scene call: GameObject has no method '" + method + "'");
        return;
    }
    const MethodEntry* entry = TypeRegistry::FindMethod(*receiver, method);
    if (!entry) {
        Debug::LogError("Scene call: " + component + " has no method '" + method + "'");
        return;
    }
    Lifecycle::Guard(receiver, method.c_str(), [&] { entry->call(*receiver, argument); });
}

void CallList::Invoke() const {
    // A call may change the list's owner; run over a copy.
    std::vector<SceneCall> copy = calls;
    for (const SceneCall& call : copy) call.Invoke();
}

}  // namespace engine
