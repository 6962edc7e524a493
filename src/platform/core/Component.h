#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a game object.
class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // Components share their object's name.
    void SetName(std::string name) override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

protected:
    // Engine side lifecycle; behaviours turn these into their callbacks.
    friend class GameObject;
    friend class Lifecycle;
    virtual void EngineAwake() {}
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    virtual void EngineDestroy() {}
    // Whether the component takes part in its object's activation (behaviours can be disabled).
    virtual bool IsEnabledSelf() const { return true; }

    bool awoken() const { return _awoken; }
    bool enabledState() const { return _enabledState; }

private:
    GameObject* _gameObject = nullptr;
    bool _awoken = false;        // Awake has run
    bool _enabledState = false;  // OnEnable has run without a matching OnDisable
};

}  // namespace engine
