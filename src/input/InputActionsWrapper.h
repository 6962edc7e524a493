#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"

namespace Vesk::Input {

// What the typed action-set wrappers (PlayerInputActions, SettingsInputActions) share: the
// parsed asset, owned until Dispose, and the asset's own operations.
class InputActionsWrapper {
public:
    using CallbackContext = engine::InputAction::CallbackContext;

    InputActionsWrapper(const InputActionsWrapper&) = delete;
    InputActionsWrapper& operator=(const InputActionsWrapper&) = delete;
    virtual ~InputActionsWrapper() = default;

    // The parsed action set.
    engine::InputActionAsset& asset() const;
    // Enables every map of the asset.
    void Enable() { asset().Enable(); }
    // Disables every map of the asset.
    void Disable() { asset().Disable(); }

    bool Contains(const engine::InputAction& action) const { return asset().Contains(action); }
    std::vector<engine::InputAction*>::const_iterator begin() const { return asset().actions().begin(); }
    std::vector<engine::InputAction*>::const_iterator end() const { return asset().actions().end(); }
    engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
        return asset().FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const {
        return asset().FindBinding(bindingMask, action);
    }
    const std::optional<engine::InputBinding>& bindingMask() const { return asset().bindingMask(); }
    void SetBindingMask(std::optional<engine::InputBinding> mask) { asset().SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<engine::InputDevice*>>& devices() const { return asset().devices(); }
    void SetDevices(std::optional<std::vector<engine::InputDevice*>> devices) { asset().SetDevices(std::move(devices)); }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset().controlSchemes(); }
    std::vector<engine::InputBinding> bindings() const { return asset().bindings(); }

protected:
    // Parses the embedded asset; `name` is the set's name in messages.
    InputActionsWrapper(std::string_view json, std::string name);

    // Destroys the asset.
    void DisposeAsset() { _asset.reset(); }
    // The map or action, or a logic_error once disposed.
    template <class T>
    T& Live(T* part) const {
        if (!part) ThrowDisposed();
        return *part;
    }

    std::unique_ptr<engine::InputActionAsset> _asset;

private:
    [[noreturn]] void ThrowDisposed() const;

    std::string _name;
};

// The receivers registered with one map. Each receiver's handlers listen to the started,
// performed and canceled events of their actions; `table` gives the (action, handler) pairs
// and is only asked for when a receiver is wired.
template <class I>
class ActionReceivers {
public:
    using Handler = void (I::*)(const engine::InputAction::CallbackContext&);
    using Table = std::vector<std::pair<engine::InputAction*, Handler>>;

    // Wires a receiver; a null or already registered one is ignored.
    template <class F>
    void Add(I* instance, F&& table) {
        if (!instance || std::find(_list.begin(), _list.end(), instance) != _list.end()) return;
        _list.push_back(instance);
        for (const auto& [action, handler] : table()) {
            action->started += engine::Bind(instance, handler);
            action->performed += engine::Bind(instance, handler);
            action->canceled += engine::Bind(instance, handler);
        }
    }
    // Unwires a receiver, registered or not.
    template <class F>
    static void Unregister(I* instance, F&& table) {
        if (!instance) return;
        for (const auto& [action, handler] : table()) {
            action->started -= engine::Bind(instance, handler);
            action->performed -= engine::Bind(instance, handler);
            action->canceled -= engine::Bind(instance, handler);
        }
    }
    // Unwires and forgets a registered receiver.
    template <class F>
    void Remove(I* instance, F&& table) {
        auto it = std::find(_list.begin(), _list.end(), instance);
        if (it == _list.end()) return;
        _list.erase(it);
        Unregister(instance, table);
    }
    // Unwires every receiver, then wires this one (null leaves none).
    template <class F>
    void Set(I* instance, F&& table) {
        for (I* registered : _list) Unregister(registered, table);
        _list.clear();
        Add(instance, table);
    }
    // Forgets every receiver without unwiring (the asset is gone).
    void Clear() { _list.clear(); }

private:
    std::vector<I*> _list;
};

}  // namespace Vesk::Input
