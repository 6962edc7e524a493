#pragma once

#include <memory>

#include "platform/core/Event.h"

namespace Vesk::Utils {

// A value with a change event. Setting it always notifies, also with an equal value.
template <class T>
class ReactiveProperty {
public:
    using Handler = engine::Delegate<T>;

    explicit ReactiveProperty(T value = T{}) : _value(value) { onValueChanged.Invoke(_value); }

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = value;
        onValueChanged.Invoke(_value);
    }

    // Adds a listener; it is not called with the present value.
    typename engine::Event<T>::Token Subscribe(Handler action) { return onValueChanged += std::move(action); }
    template <class F>
    typename engine::Event<T>::Token Subscribe(F&& action) { return onValueChanged += std::forward<F>(action); }
    void Unsubscribe(const Handler& action) { onValueChanged -= action; }
    void Unsubscribe(typename engine::Event<T>::Token token) { onValueChanged -= token; }
    // Calls the listeners with the stored value.
    void ValueChanged() { onValueChanged.Invoke(_value); }
    // Expires when this value is destroyed, so a listener that may outlive it (scene objects
    // torn down in any order) can tell whether unsubscribing is still safe.
    std::weak_ptr<const void> Lifetime() const { return _lifetime.flag; }

    engine::Event<T> onValueChanged;

private:
    // A copy is a new value with its own lifetime.
    struct LifetimeFlag {
        std::shared_ptr<const int> flag = std::make_shared<const int>(0);
        LifetimeFlag() = default;
        LifetimeFlag(const LifetimeFlag&) {}
        LifetimeFlag& operator=(const LifetimeFlag&) { return *this; }
    };

    T _value;
    LifetimeFlag _lifetime;
};

}  // namespace Vesk::Utils
