/*
 * Holds the parts of field reading and writing that need no template or that must know scenes and
 * resources. Typed code in the header passes values here as void pointers with a function that
 * visits their fields. Failures are recorded in the visitor, not thrown, and the first one stays;
 * each enclosing field adds its name in front, giving "field 'a': field 'b': ...".
 */
#include "platform/core/Fields.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// Compares the source with the names recorded in _seen, so it is meaningful only after the fields
// have been visited. A writing visitor has no source and yields an empty list.
std::vector<std::string> FieldVisitor::UnknownKeys(std::initializer_list<const char*> ignore) const {
    std::vector<std::string> out;
    if (!_in || !_in->is_object()) return out;
    for (auto it = _in->begin(); it != _in->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_seen.begin(), _seen.end(), key) != _seen.end()) continue;
        if (std::any_of(ignore.begin(), ignore.end(), [&](const char* i) { return key == i; })) continue;
        out.push_back(key);
    }
    return out;
}

void FieldIO<Color>::Read(const Json& j, Color& v, FieldVisitor& fv) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
                unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
                // Six digits carry no alpha, so an opaque one is appended: "#FF8000" becomes
                // 0xFF8000FF, read as 1, 0.502, 0, 1.
                if (s.size() == 7) bits = (bits << 8) | 0xffu;
                v = {((bits >> 24) & 0xffu) / 255.0f, ((bits >> 16) & 0xffu) / 255.0f, ((bits >> 8) & 0xffu) / 255.0f,
                     (bits & 0xffu) / 255.0f};
                return;
            }
        }
        fv.Fail("expected a colour like \"#RRGGBB\"");
        return;
    }
    // Alpha starts at 1 because three numbers are enough.
    float f[4] = {0, 0, 0, 1};
    if (FloatArrayIO<Color, 4>::ReadFloats(j, f, 3, fv)) v = {f[0], f[1], f[2], f[3]};
}

namespace detail {

Object* ResolveAssetByName(const std::string& name, const std::type_info& type, std::string& error) {
    // An empty name means no asset and is not an error.
    if (name.empty()) return nullptr;
    Object* o = Resources::LoadByType(name, type);
    if (!o) error = "no asset named '" + name + "'";
    return o;
}

// Tries the object itself, then its components if it is a game object; for a component, its owner
// and then the components beside it.
Object* AdaptRefTarget(Object* object, bool (*accepts)(Object*)) {
    if (!object || accepts(object)) return object;
    // A reference to an object stands for the first of its components that fits.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        for (Component* c : go->components())
            if (accepts(c)) return c;
    }
    // A reference to a component stands for its object when an object is wanted.
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (accepts(c->gameObject())) return c->gameObject();
        for (Component* other : c->gameObject()->components())
            if (accepts(other)) return other;
    }
    // Handing back the unfit object, not null, lets the caller's cast fail and report the wrong
    // type.
    return object;
}

void ReadNested(const Json& j, FieldVisitor& parent, const char* what, void* value, void (*fields)(void*, FieldVisitor&)) {
    (void)what;
    if (!j.is_object()) {
        parent.Fail("expected an object");
        return;
    }
    // A separate visitor keeps this record's seen keys and error apart from the parent's.
    FieldVisitor nested(j, parent.context());
    fields(value, nested);
    if (nested.failed()) {
        parent.Fail(nested.error());
        return;
    }
    auto unknown = nested.UnknownKeys();
    // A misspelt key fails here; otherwise its field would silently keep its old value.
    if (!unknown.empty()) parent.Fail("unknown field '" + unknown.front() + "'");
}

Json WriteNested(FieldVisitor& parent, void* value, void (*fields)(void*, FieldVisitor&)) {
    // Starting from an object makes a record without fields come out as {} and not null, which
    // ReadNested would reject.
    Json out = Json::object();
    FieldVisitor nested(&out, parent.context());
    fields(value, nested);
    return out;
}

}  // namespace detail

}  // namespace engine
