/*
 * Builds game objects, keeps the component list of each and works out whether it is active in the
 * hierarchy. That flag derives from the object's own switch, its parent's flag and its space, so
 * Create, SetActive and SetSpace change an input and then call RefreshActiveInHierarchy, which
 * stores the new flags and passes changes to Lifecycle. The static lookups read the stored flag,
 * walking depth first from SceneManager's roots and cutting off at inactive objects.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scratch.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Transform);

// The active flag is still false here, so attaching the transform activates nothing; Create does
// that with its refresh once the parent is set.
GameObject::GameObject(std::string name, ObjectSpace space) : _space(space) {
    Object::SetName(std::move(name));
    _transform = new Transform();
    AttachComponent(_transform);
    SceneManager::AddRoot(this);
}

GameObject::~GameObject() { SceneManager::RemoveRoot(this); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A child takes its parent's space, so an object created under a template is a template too.
    ObjectSpace space = parent ? parent->gameObject()->space() : SceneManager::creationSpace();
    auto* go = new GameObject(std::move(name), space);
    if (parent) go->_transform->SetParent(parent, false);
    go->RefreshActiveInHierarchy();
    return go;
}

void GameObject::AttachComponent(Component* component) {
    // The back pointer and the list entry come before Activate, so a callback that runs there can
    // already reach its object and the sibling components.
    component->_gameObject = this;
    _components.push_back(component);
    if (_activeInHierarchy) Lifecycle::Activate(component);
}

void GameObject::DetachComponent(Component* component) {
    auto it = std::find(_components.begin(), _components.end(), component);
    if (it != _components.end()) _components.erase(it);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->isComponent || !info->create) {
        Debug::LogError("AddComponent: unknown component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    auto* c = static_cast<Component*>(info->create());
    AttachComponent(c);
    return c;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) return nullptr;
    // Exact matches win over list order: with a derived component first and a base one second,
    // asking for the base name returns the second.
    for (Component* c : _components) {
        if (std::type_index(typeid(*c)) == info->type) return c;
    }
    // Not the exact type: one that derives from it (a reference to a HandItem finds the guitar).
    for (Component* c : _components) {
        const TypeInfo* own = TypeRegistry::Find(typeid(*c));
        if (own && own->name == typeName) return c;
        if (info->isInstance && info->isInstance(*c)) return c;
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::SetSpace(ObjectSpace space) {
    bool wasRoot = _transform->parent() == nullptr;
    // The object leaves the root list under its old space and rejoins under the new one, so
    // SceneManager sees a matching space() in both calls.
    if (wasRoot) SceneManager::RemoveRoot(this);
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->_space = space;
        for (Transform* child : go->_transform->children()) stack.push_back(child->gameObject());
    }
    if (wasRoot) SceneManager::AddRoot(this);
    // Runs once the whole subtree has its new space. Scene to Template switches everything off;
    // Scene to Surviving changes no flag, as both count as live, and so runs no callbacks.
    RefreshActiveInHierarchy();
}

namespace {
// The buffers of RefreshActiveInHierarchy, kept between calls: a prompt or an outline shown
// while aiming turns objects on and off in play. A callback that re-enters borrows its own.
std::vector<std::pair<Ref<GameObject>, bool>> s_changedHome;
std::vector<GameObject*> s_stackHome;
std::vector<Component*> s_componentsHome;
}  // namespace

void GameObject::RefreshActiveInHierarchy() {
    // First settle the flags of the whole subtree, then run the callbacks in hierarchy order,
    // re-checking each object in case an earlier callback changed things again.
    Scratch<std::pair<Ref<GameObject>, bool>> changedLoan(s_changedHome);
    Scratch<GameObject*> stackLoan(s_stackHome);
    auto& changed = *changedLoan;
    auto& stack = *stackLoan;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        Transform* parent = go->_transform->parent();
        bool live = go->_space == ObjectSpace::Scene || go->_space == ObjectSpace::Surviving;
        // A parent is popped before its children, so its flag is already the new one here. With A
        // active, B switched back on and C below B, B becomes true first and C then reads that
        // true.
        bool now = live && go->_activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
        if (now != go->_activeInHierarchy) {
            go->_activeInHierarchy = now;
            changed.emplace_back(Ref<GameObject>(go), now);
        } else if (!now) {
            continue;  // an inactive subtree stays inactive
        }
        const auto& children = go->_transform->children();
        // Pushed last to first, so that the first child is popped first and callbacks follow
        // hierarchy order.
        for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]->gameObject());
    }
    for (auto& [ref, nowActive] : changed) {
        GameObject* go = ref.get();
        // If A's callback switches B off while (B, true) waits here, the nested refresh has
        // already handled B, and this stale entry is skipped.
        if (!go || go->_activeInHierarchy != nowActive) continue;
        Scratch<Component*> compsLoan(s_componentsHome);
        std::vector<Component*>& comps = *compsLoan;
        // Callbacks may add or remove components, which would break a loop over the live list. One
        // added to an active object meanwhile needs no visit: AttachComponent activates it itself.
        comps.assign(go->_components.begin(), go->_components.end());
        for (Component* c : comps) {
            if (!Ref<Component>(c) || go->_activeInHierarchy != nowActive) continue;
            if (nowActive) Lifecycle::Activate(c);
            else Lifecycle::Deactivate(c);
        }
    }
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    size_t slash = name.find('/');
    // For "A/B/C" this is "A" and Transform::Find gets "B/C"; without a slash the whole name is
    // looked for at any depth. A root that matches but lacks the path does not end the search.
    std::string_view first = name.substr(0, slash);
    SceneManager::ForEachRoot([&](GameObject* root) {
        if (slash != std::string_view::npos) {
            if (root->name() == first && root->activeInHierarchy()) {
                Transform* t = root->transform()->Find(name.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
            }
            return found == nullptr;
        }
        std::vector<GameObject*> stack{root};
        while (!stack.empty() && !found) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->activeInHierarchy()) continue;
            if (go->name() == name) found = go;
            const auto& children = go->transform()->children();
            for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]->gameObject());
        }
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    SceneManager::ForEachRoot([&](GameObject* root) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->activeInHierarchy()) continue;
            if (go->tag() == tag) out.push_back(go);
            const auto& children = go->transform()->children();
            for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]->gameObject());
        }
        return true;
    });
    return out;
}

void GameObject::Fields(FieldVisitor& v) {
    // The name is private to Object, so the visitor works on a copy, which is stored back only
    // when reading.
    std::string n = name();
    v("name", n)("tag", _tag)("layer", _layer);
    if (v.reading()) Object::SetName(n);
}

}  // namespace engine
