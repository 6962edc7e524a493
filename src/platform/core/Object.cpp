/*
 * Keeps the table that lets a reference notice its object is gone, and carries out destruction.
 * Each Object takes a slot on construction and gives it up in its destructor, which raises the
 * slot's generation. Destroy only queues a request; ProcessDestroys later hands the due ones to
 * DestroyNow, the path DestroyImmediate takes directly. ForEachComponent, which the type lookups
 * build on, walks the trees under SceneManager's roots.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"

namespace engine {

namespace detail {

std::vector<ObjectSlot>& ObjectSlots() {
    static std::vector<ObjectSlot> slots(1);  // slot 0 is the null reference
    return slots;
}

void ThrowMissing(const char* typeName) {
    throw MissingReferenceError(std::string("The object of type '") + typeName +
                                "' has been destroyed but you are still trying to access it.");
}

}  // namespace detail

namespace {

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

// The Ref lets an entry lapse if its object is destroyed some other way while waiting; time is the
// absolute game time at which it falls due.
struct PendingDestroy {
    Ref<Object> object;
    double time;
};

std::vector<PendingDestroy>& Pending() {
    static std::vector<PendingDestroy> pending;
    return pending;
}

size_t s_live = 0;

}  // namespace

// ---- Object ----

Object::Object() { ObjectRegistry::Register(this); }

Object::~Object() { ObjectRegistry::Unregister(this); }

void Object::Fields(FieldVisitor&) {}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    ObjectRegistry::RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    ObjectRegistry::DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    // A component stands for its game object; assets and null leave go empty and are ignored.
    if (!go) {
        if (Component* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go || go->isTemplate()) return;
    Transform* root = go->transform()->root();
    root->gameObject()->SetSpace(ObjectSpace::Surviving);
}

// ---- registry ----

void ObjectRegistry::Register(Object* o) {
    auto& slots = detail::ObjectSlots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        // Reuse is told apart by generation: if the object in slot 5, generation 2 dies, the next
        // one to take slot 5 gets generation 3, and a reference holding (5, 2) does not match it.
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = o;
    o->_slot = index;
    o->_generation = slots[index].generation;
    ++s_live;
}

void ObjectRegistry::Unregister(Object* o) {
    auto& slots = detail::ObjectSlots();
    // Keeps a slot from entering the free list twice, which would hand it to two objects.
    if (o->_slot == 0 || o->_slot >= slots.size() || slots[o->_slot].object != o) return;
    slots[o->_slot].object = nullptr;
    ++slots[o->_slot].generation;  // every outstanding reference now tests false
    FreeSlots().push_back(o->_slot);
    --s_live;
}

Object* ObjectRegistry::FromInstanceID(uint64_t id) {
    // Undoes GetInstanceID: slot 5 with generation 3 is 0x300000005, so the low half gives 5 and
    // the high half 3.
    return detail::LookupObject(static_cast<uint32_t>(id & 0xffffffffu), static_cast<uint32_t>(id >> 32));
}

size_t ObjectRegistry::liveCount() { return s_live; }

void ObjectRegistry::RequestDestroy(Object* o, float delay) {
    if (Transform* t = dynamic_cast<Transform*>(o)) {
        Debug::LogError("Destroying the transform component of '" + t->gameObject()->name() +
                        "' is not permitted; destroy the game object instead.");
        return;
    }
    // A delayed object keeps the flag false while it waits, so GetComponent still treats it as a
    // normal match.
    if (delay <= 0.0f) o->_destroyRequested = true;
    Pending().push_back({Ref<Object>(o), Time::state().time + std::max(0.0f, delay)});
}

void ObjectRegistry::ProcessDestroys(double now) {
    auto& pending = Pending();
    if (pending.empty()) return;
    // Destroying may queue more; take what is due now.
    std::vector<Object*> due;
    // At now = 2.0 an entry for 2.0000005 is due as well, through the small tolerance. DestroyNow
    // stays out of this loop because a request made by a callback would push onto pending and
    // invalidate the iterator.
    for (auto it = pending.begin(); it != pending.end();) {
        if (!it->object) {
            it = pending.erase(it);
        } else if (it->time <= now + 1e-6) {
            due.push_back(it->object.get());
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Object* o : due) {
        Ref<Object> alive(o);
        if (alive) DestroyNow(o);
    }
}

namespace {

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

void DestroyComponentNow(Component* c) {
    // The callback runs while the component is still attached, so it can use its object and
    // siblings.
    Lifecycle::Destroy(c);
    if (GameObject* go = c->gameObject()) go->DetachComponent(c);
    delete c;
}

}  // namespace

void ObjectRegistry::DestroyNow(Object* o) {
    if (!Ref<Object>(o)) return;
    if (Asset* asset = dynamic_cast<Asset*>(o)) {
        Resources::Forget(asset);
        delete asset;
        return;
    }
    if (Component* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            RequestDestroy(c, 0.0f);  // logs the refusal
            return;
        }
        DestroyComponentNow(c);
        return;
    }
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go) {
        delete o;
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Callbacks can destroy members of the subtree, so each pass checks them again through these
    // references.
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // OnDisable for the whole subtree first, then OnDestroy, then the memory.
    for (auto& r : refs) {
        if (!r) continue;
        for (Component* c : std::vector<Component*>(r->components())) {
            Ref<Component> cr(c);
            if (cr) Lifecycle::Deactivate(c);
        }
    }
    for (auto& r : refs) {
        if (!r) continue;
        for (Component* c : std::vector<Component*>(r->components())) {
            Ref<Component> cr(c);
            if (cr) Lifecycle::Destroy(c);
        }
    }
    // Unlinks the top from a parent that lives on, which would otherwise keep a pointer to a
    // deleted child.
    if (Ref<GameObject>(go)) go->transform()->SetParent(nullptr, false);
    // CollectSubtree lists parents before children, so going backwards deletes children first: A,
    // B, C goes as C, B, A.
    for (size_t i = refs.size(); i-- > 0;) {
        GameObject* g = refs[i].get();
        if (!g) continue;
        // Components also go back to front, leaving the transform, which the constructor attached
        // first, for last; counting down keeps k valid as the list shrinks.
        for (size_t k = g->components().size(); k-- > 0;) {
            Component* c = g->components()[k];
            g->DetachComponent(c);
            delete c;
        }
        delete g;
    }
}

void ObjectRegistry::DestroyAll() {
    // Waiting requests are dropped, whatever delay they had left.
    Pending().clear();
    SceneManager::DestroyEverything();
    Resources::Reset();
}

namespace {
// The walk's stack, kept between walks: FindObjectOfType runs in frames where a dialog line or
// a prompt starts.
std::vector<GameObject*> s_walkHome;
}  // namespace

void Object::ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& visit) {
    Scratch<GameObject*> stack(s_walkHome);
    // One pointer for the root visitor, which std::function holds without allocating.
    struct Walk {
        bool includeInactive;
        const std::function<bool(Component*)>& visit;
        std::vector<GameObject*>& stack;
    } walk{includeInactive, visit, *stack};
    SceneManager::ForEachRoot([w = &walk](GameObject* root) {
        w->stack.clear();
        w->stack.push_back(root);
        while (!w->stack.empty()) {
            GameObject* go = w->stack.back();
            w->stack.pop_back();
            if (!w->includeInactive && !go->activeInHierarchy()) continue;
            for (Component* c : go->components()) {
                // False ends the whole walk, not just this tree. The loop runs over the live list,
                // so visit must not add components to, or remove them from, the object being
                // visited.
                if (!w->visit(c)) return false;
            }
            const auto& children = go->transform()->children();
            for (size_t i = children.size(); i-- > 0;) w->stack.push_back(children[i]->gameObject());
        }
        return true;
    });
}

}  // namespace engine
