#pragma once

#include <typeinfo>

#include "platform/core/Ref.h"

namespace engine {

// A reference to a scene object through an interface it implements (a game type that is no
// Object itself). Like Ref it tests false once the object is destroyed.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    InterfaceRef(I* target) : _object(dynamic_cast<Object*>(target)) {}

    // The object as I, or null when it is gone.
    I* get() const { return dynamic_cast<I*>(_object.get()); }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const {
        I* target = get();
        if (!target) detail::ThrowMissing(typeid(I).name());
        return target;
    }

private:
    Ref<Object> _object;
};

}  // namespace engine
