#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

// Base of the per-scene services (dialogs, conditions): one per scene, never made on demand.
// The slot is per service type and is cleared for every new run; once the scene that held the
// service is gone the slot reads as empty and the next scene's copy claims it.
template <class T>
class LocalSingleton : public engine::Behaviour {
public:
    // The live service: the slot's, else the first active one in the loaded scenes, else null.
    static T* Instance();

    // Claims the slot; a second copy in the same scene destroys its own object. Services that
    // override it call this first.
    void Awake() override;

protected:
    static engine::Ref<T>& _instance() {
        static engine::RunStatic<engine::Ref<T>> slot;
        return slot.value;
    }
};

template <class T>
T* LocalSingleton<T>::Instance() {
    engine::Ref<T>& slot = _instance();
    if (!slot) slot = engine::Object::FindObjectOfType<T>();
    return slot.get();
}

template <class T>
void LocalSingleton<T>::Awake() {
    engine::Ref<T>& slot = _instance();
    if (slot && slot.get() != this) {
        Destroy(gameObject());
        return;
    }
    slot = static_cast<T*>(this);
}
