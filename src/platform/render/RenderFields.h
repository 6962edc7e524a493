/*
 * Teaches the field visitors to read and write rectangles and lists of shader properties as JSON.
 * Properties are held by integer id in memory but by name in files, with the two detail functions
 * translating at that border.
 */
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/math/Rect.h"

namespace engine {

// Rectangles in scene files: [x, y, width, height].
template <>
struct FieldIO<Rect> {
    static void Read(const Json& j, Rect& v, FieldVisitor& fv) {
        float f[4] = {0, 0, 0, 0};
        // The rectangle is assigned only after a successful read, so a bad value leaves the old
        // one untouched.
        if (FloatArrayIO<Rect, 4>::ReadFloats(j, f, 4, fv)) v = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Rect& v, FieldVisitor&) { return Json::array({v.x, v.y, v.width, v.height}); }
};

// Values keyed by shader property id, written as a JSON object keyed by property name.
template <class T>
struct PropertyList {
    // Set overwrites an existing id, which keeps ids unique. Lookups scan the list in order.
    std::vector<std::pair<int, T>> entries;

    // The pointer leads into the vector, so a later Set that adds an entry can leave it dangling.
    const T* Find(int id) const {
        for (const auto& e : entries)
            if (e.first == id) return &e.second;
        return nullptr;
    }
    void Set(int id, T value) {
        for (auto& e : entries)
            if (e.first == id) {
                e.second = std::move(value);
                return;
            }
        entries.emplace_back(id, std::move(value));
    }
};

namespace detail {
int ShaderPropertyId(const std::string& name);
const std::string& ShaderPropertyName(int id);
}  // namespace detail

template <class T>
struct FieldIO<PropertyList<T>> {
    // Merges into v: properties the JSON does not name keep their values. Reading stops at the
    // first failure, and entries stored before it remain.
    static void Read(const Json& j, PropertyList<T>& v, FieldVisitor& fv) {
        if (!j.is_object()) {
            fv.Fail("expected an object of named properties");
            return;
        }
        for (auto it = j.begin(); it != j.end() && !fv.failed(); ++it) {
            T value{};
            FieldIO<T>::Read(*it, value, fv);
            if (!fv.failed()) v.Set(detail::ShaderPropertyId(it.key()), std::move(value));
        }
    }
    static Json Write(const PropertyList<T>& v, FieldVisitor& fv) {
        Json out = Json::object();
        for (const auto& [id, value] : v.entries) out[detail::ShaderPropertyName(id)] = FieldIO<T>::Write(value, fv);
        return out;
    }
};

}  // namespace engine
