#pragma once

#include <memory>

#include "utils/ReactiveProperty.h"

namespace Vesk::Utils {

// A non-owning handle to a ReactiveProperty that knows when the value is gone, for listeners
// that may be torn down after it.
template <class T>
class ReactiveHandle {
public:
    ReactiveHandle() = default;
    ReactiveHandle(ReactiveProperty<T>& property) : _property(&property), _lifetime(property.Lifetime()) {}

    // The value, or null once it was destroyed (or never set).
    ReactiveProperty<T>* get() const { return _lifetime.expired() ? nullptr : _property; }
    ReactiveProperty<T>* operator->() const { return get(); }
    ReactiveProperty<T>& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ReactiveProperty<T>* _property = nullptr;
    std::weak_ptr<const void> _lifetime;
};

}  // namespace Vesk::Utils
