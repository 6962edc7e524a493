#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

// Thrown when code dereferences a reference whose object is gone. The engine catches it
// around every behaviour callback and logs it, so a dead reference never becomes undefined
// behaviour.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot table of every live object; a reference is a slot index and a generation.
std::vector<ObjectSlot>& ObjectSlots();

inline Object* LookupObject(uint32_t slot, uint32_t generation) {
    const std::vector<ObjectSlot>& slots = ObjectSlots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const ObjectSlot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

[[noreturn]] void ThrowMissing(const char* typeName);

}  // namespace detail

// Non-owning handle to a scene object, behaviour or asset. Tests false once the object is
// destroyed (also when its scene was unloaded).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Assign(other.get()); }

    // The object, or null when it is gone.
    T* get() const {
        Object* o = detail::LookupObject(_slot, _generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* o = get();
        if (!o) detail::ThrowMissing(typeid(T).name());
        return o;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return get(); }

    // Same object; two dead references compare equal to each other and to null.
    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(get()) == static_cast<const void*>(o.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }

    // Cast to another type of the same object; null when it is not one.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    uint32_t slot() const { return _slot; }
    uint32_t generation() const { return _generation; }

private:
    void Assign(T* object);

    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace engine

#include "platform/core/Object.h"

namespace engine {

template <class T>
void Ref<T>::Assign(T* object) {
    if (!object) {
        _slot = 0;
        _generation = 0;
        return;
    }
    const Object* o = object;
    _slot = o->slot();
    _generation = o->generation();
}

}  // namespace engine
