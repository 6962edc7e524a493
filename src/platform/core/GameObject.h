#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

// Where a game object lives.
enum class ObjectSpace {
    Scene,        // the loaded scene
    Surviving,    // kept across scene loads
    Template,     // held by the resources; never active, never found by lookups
    Staging,      // being built by a loader; not visible until the load commits
};

// A named object in a scene: a transform plus an ordered list of components.
class GameObject : public Object {
public:
    // A new active object in the loaded scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* transform() const { return _transform; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    // Active and all parents active, in a live scene.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Adds a component; on an active object it wakes at once.
    template <class T>
    T* AddComponent();
    // Adds a component by its registered type name; null (and a log line) for an unknown type.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out`, cleared first: a caller that keeps `out` allocates only while it grows.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // The first component whose registered type name is `typeName` (or derives from it).
    Component* GetComponentByName(std::string_view typeName) const;
    const std::vector<Component*>& components() const { return _components; }

    ObjectSpace space() const { return _space; }
    bool isTemplate() const { return _space == ObjectSpace::Template; }

    // First active object with this name; a path "A/B" walks from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    void Fields(FieldVisitor& v) override;

    // Engine side.
    GameObject(std::string name, ObjectSpace space);
    ~GameObject() override;
    void AttachComponent(Component* component);
    void DetachComponent(Component* component);
    void SetSpace(ObjectSpace space);  // whole subtree
    void RefreshActiveInHierarchy();   // recomputes this subtree after a change

private:
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    Transform* _transform = nullptr;
    std::vector<Component*> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    ObjectSpace _space = ObjectSpace::Scene;
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    T* c = new T();
    AttachComponent(c);
    return c;
}

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : _components)
        if (T* t = dynamic_cast<T*>(c); t && !c->IsDestroyRequested()) return t;
    for (Component* c : _components)
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (Component* c : _components)
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && _space != ObjectSpace::Template) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    AppendComponentsInChildren(out, includeInactive);
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && _space != ObjectSpace::Template) return;
    for (Component* c : _components)
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    for (Transform* child : _transform->children()) child->gameObject()->AppendComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->_activeInHierarchy && _space != ObjectSpace::Template) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return _gameObject->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const { return _gameObject->GetComponentInParent<T>(includeInactive); }
template <class T>
std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachComponent(includeInactive, [&](Component* c) {
        found = dynamic_cast<T*>(c);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachComponent(includeInactive, [&](Component* c) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine
