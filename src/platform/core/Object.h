#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"

namespace engine {

class FieldVisitor;
class Component;
class GameObject;
class Transform;

// Base of everything the engine owns: game objects, components and assets. The engine owns
// the memory; code holds `Ref<T>` (or a plain pointer for the moment of use).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    // Unique while the program runs.
    uint64_t GetInstanceID() const { return (static_cast<uint64_t>(_generation) << 32) | _slot; }

    // Scene-settable fields: read from scene files, copied by Instantiate, written by dumps.
    virtual void Fields(FieldVisitor& v);

    // Destroys the object at the end of the frame, or after `delay` seconds of game time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys the object now. Prefer Destroy inside game code.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // First live component of type T in the loaded scenes (active ones unless asked).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Deep copy of an object and its children, with references inside the copy remapped to
    // the copy. A component copies its whole object and returns the matching component.
    template <class T>
    static T* Instantiate(const T* original) { return Cast<T>(InstantiateObject(original, nullptr, nullptr, nullptr, false)); }
    template <class T>
    static T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false) {
        return Cast<T>(InstantiateObject(original, nullptr, nullptr, parent, worldPositionStays));
    }
    template <class T>
    static T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
        return Cast<T>(InstantiateObject(original, &position, &rotation, parent, true));
    }

    // Visits every component of the loaded scenes in hierarchy order until `visit` says stop.
    static void ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& visit);

    // True once Destroy has been asked for (the object still answers until the frame ends).
    bool IsDestroyRequested() const { return _destroyRequested; }

    uint32_t slot() const { return _slot; }
    uint32_t generation() const { return _generation; }

protected:
    // Engine side: called just before the memory goes.
    virtual void OnObjectDestroy() {}

private:
    friend class ObjectRegistry;
    template <class T>
    static T* Cast(Object* o) { return dynamic_cast<T*>(o); }
    static Object* InstantiateObject(const Object* original, const Vector3* position, const Quaternion* rotation,
                                     Transform* parent, bool worldPositionStays);

    std::string _name;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    bool _destroyRequested = false;
};

}  // namespace engine
