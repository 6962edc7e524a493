#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

// Base of the long-lived services (loader, remote configuration): one per run, kept across
// scene loads, found or made on first use. The slot is per service type and is cleared for
// every new run; a slot whose object the engine destroyed reads as empty.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The live service: the slot's, else the first active one in the loaded scenes, else a new
    // one on a new object named after the type.
    static T* Instance();

    // Claims the slot and keeps the object across scene loads; a second copy destroys its own
    // object. Services that override it call this first.
    void Awake() override;

protected:
    static engine::Ref<T>& _instance() {
        static engine::RunStatic<engine::Ref<T>> slot;
        return slot.value;
    }
};

template <class T>
T* Singleton<T>::Instance() {
    engine::Ref<T>& slot = _instance();
    if (slot) return slot.get();
    T* found = engine::Object::FindObjectOfType<T>();
    if (!found) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(T));
        engine::GameObject* go = engine::GameObject::Create(info ? info->name : std::string(typeid(T).name()));
        found = go->template AddComponent<T>();
    }
    slot = found;
    return found;
}

template <class T>
void Singleton<T>::Awake() {
    engine::Ref<T>& slot = _instance();
    if (slot && slot.get() != this) {
        Destroy(gameObject());
        return;
    }
    slot = static_cast<T*>(this);
    transform()->SetParent(nullptr);
    DontDestroyOnLoad(gameObject());
}
