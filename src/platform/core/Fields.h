#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

namespace engine {

using Json = nlohmann::json;

class Asset;
class Component;
class GameObject;

// What a reference in a scene file or a clone stands for; the loader, the cloner and the
// dumper each supply one.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object a reference names (null for a JSON null). On failure: null and `error` set.
    virtual Object* ResolveRef(const Json& j, std::string& error) = 0;
    // How a reference to `object` is written.
    virtual Json EncodeRef(const Object* object) = 0;
    // Whether assets are written by name (dumps) or by identity (clones).
    virtual bool cloning() const { return false; }
};

// Walks the scene-settable fields of an object (its `Fields` member), either reading them
// from JSON or writing them to JSON. `v("speed", speed)("target", target);`
class FieldVisitor {
public:
    // Reads fields from `source`; names not in `source` keep their current value.
    FieldVisitor(const Json& source, FieldContext& context) : _in(&source), _context(&context) {}
    // Writes fields into `*target`.
    FieldVisitor(Json* target, FieldContext& context) : _out(target), _context(&context) {}

    template <class T>
    FieldVisitor& operator()(const char* name, T& value);

    bool reading() const { return _in != nullptr; }
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    void Fail(const std::string& message) {
        if (_error.empty()) _error = message;
    }
    FieldContext& context() { return *_context; }
    // Keys of the source that no field consumed (apart from `ignore`).
    std::vector<std::string> UnknownKeys(std::initializer_list<const char*> ignore = {}) const;

private:
    const Json* _in = nullptr;
    Json* _out = nullptr;
    FieldContext* _context;
    std::vector<std::string> _seen;
    std::string _error;
};

// How one type of field is read and written. Specialised below for every supported type.
template <class T, class = void>
struct FieldIO;

template <class T>
concept HasFields = !std::is_base_of_v<Object, T> && requires(T& t, FieldVisitor& v) { t.Fields(v); };

namespace detail {
// Reference helpers live in the source file, where scenes and resources are known.
Object* ResolveAssetByName(const std::string& name, const std::type_info& type, std::string& error);
Object* AdaptRefTarget(Object* object, bool (*accepts)(Object*));
void ReadNested(const Json& j, FieldVisitor& parent, const char* what, void* value,
                void (*fields)(void*, FieldVisitor&));
Json WriteNested(FieldVisitor& parent, void* value, void (*fields)(void*, FieldVisitor&));
}  // namespace detail

// A JSON number as T when T can hold it: whole and in range for integer types, within range for
// floating-point types. Converting a number that does not fit is undefined behaviour, so every
// number read from a file goes through here.
template <class T>
bool NumberAs(const Json& j, T& out) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (!std::in_range<T>(u)) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            int64_t i = j.get<int64_t>();
            if (!std::in_range<T>(i)) return false;
            out = static_cast<T>(i);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // 2^digits is exact in a double, so the bounds compare without rounding.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double low = std::is_signed_v<T> ? -limit : 0.0;
            if (!std::isfinite(d) || d != std::trunc(d) || d < low || d >= limit) return false;
            out = static_cast<T>(d);
            return true;
        }
        return false;
    } else {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    }
}

template <>
struct FieldIO<bool> {
    static void Read(const Json& j, bool& v, FieldVisitor& fv) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_unsigned()) v = j.get<uint64_t>() != 0;
        else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
        else fv.Fail("expected a boolean");
    }
    static Json Write(const bool& v, FieldVisitor&) { return v; }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, FieldVisitor& fv) {
        if (j.is_number()) {
            if (!NumberAs(j, v)) {
                if constexpr (std::is_integral_v<T>)
                    fv.Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                            std::to_string(std::numeric_limits<T>::max()));
                else fv.Fail("number out of range");
            }
        } else if (j.is_boolean()) {
            v = static_cast<T>(j.get<bool>());
        } else {
            fv.Fail("expected a number");
        }
    }
    static Json Write(const T& v, FieldVisitor&) { return v; }
};

template <>
struct FieldIO<std::string> {
    static void Read(const Json& j, std::string& v, FieldVisitor& fv) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else fv.Fail("expected a string");
    }
    static Json Write(const std::string& v, FieldVisitor&) { return v; }
};

template <class T>
struct FieldIO<T, std::enable_if_t<NamedEnum<T>>> {
    static void Read(const Json& j, T& v, FieldVisitor& fv) {
        using U = std::underlying_type_t<T>;
        long long raw = 0;
        if (j.is_number()) {
            U number{};
            if (!NumberAs(j, number)) {
                fv.Fail("enumeration number out of range");
                return;
            }
            raw = static_cast<long long>(number);
            // Flags combine freely; any other number must be one of the enumerators.
            if constexpr (!requires(T e) { HasFlag(e, e); }) {
                if (!EnumTableOf(T{}).NameOf(raw)) {
                    fv.Fail("no enumerator has the value " + std::to_string(raw));
                    return;
                }
            }
        } else if (j.is_string()) {
            // Flags may be written "A|B".
            std::string s = j.get<std::string>();
            size_t start = 0;
            while (start <= s.size()) {
                size_t bar = s.find('|', start);
                std::string part = s.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                part.erase(0, part.find_first_not_of(' '));
                part.erase(part.find_last_not_of(' ') + 1);
                long long one = 0;
                if (!EnumTableOf(T{}).Parse(part, one)) {
                    fv.Fail("unknown value '" + part + "'");
                    return;
                }
                raw |= one;
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
        } else {
            fv.Fail("expected an enumeration name or number");
            return;
        }
        v = static_cast<T>(raw);
    }
    static Json Write(const T& v, FieldVisitor&) {
        const char* n = EnumTableOf(v).NameOf(static_cast<long long>(v));
        if (n) return n;
        return static_cast<long long>(v);
    }
};

template <class T, size_t N>
struct FloatArrayIO {
    static bool ReadFloats(const Json& j, float (&out)[N], size_t minCount, FieldVisitor& fv) {
        if (!j.is_array() || j.size() < minCount || j.size() > N) {
            // Built piece by piece: the one-expression form trips a false -Wrestrict in GCC 12.
            std::string what = "expected an array of ";
            what += std::to_string(minCount);
            if (minCount != N) {
                what += '-';
                what += std::to_string(N);
            }
            what += " numbers";
            fv.Fail(what);
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                fv.Fail("expected numbers");
                return false;
            }
            if (!NumberAs(j[i], out[i])) {
                fv.Fail("number out of range");
                return false;
            }
        }
        return true;
    }
};

template <>
struct FieldIO<Vector2> {
    static void Read(const Json& j, Vector2& v, FieldVisitor& fv) {
        float f[2] = {0, 0};
        if (FloatArrayIO<Vector2, 2>::ReadFloats(j, f, 2, fv)) v = {f[0], f[1]};
    }
    static Json Write(const Vector2& v, FieldVisitor&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldIO<Vector3> {
    static void Read(const Json& j, Vector3& v, FieldVisitor& fv) {
        float f[3] = {0, 0, 0};
        if (FloatArrayIO<Vector3, 3>::ReadFloats(j, f, 2, fv)) v = {f[0], f[1], f[2]};
    }
    static Json Write(const Vector3& v, FieldVisitor&) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles; four numbers read as a quaternion.
template <>
struct FieldIO<Quaternion> {
    static void Read(const Json& j, Quaternion& v, FieldVisitor& fv) {
        float f[4] = {0, 0, 0, 1};
        if (!FloatArrayIO<Quaternion, 4>::ReadFloats(j, f, 3, fv)) return;
        v = j.size() == 4 ? Quaternion::Normalize({f[0], f[1], f[2], f[3]}) : Quaternion::Euler(f[0], f[1], f[2]);
    }
    static Json Write(const Quaternion& v, FieldVisitor& fv) {
        if (fv.context().cloning()) return Json::array({v.x, v.y, v.z, v.w});
        Vector3 e = v.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldIO<Color> {
    static void Read(const Json& j, Color& v, FieldVisitor& fv);
    static Json Write(const Color& v, FieldVisitor&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldIO<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, FieldVisitor& fv) {
        if (!j.is_array()) {
            fv.Fail("expected an array");
            return;
        }
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size() && !fv.failed(); ++i) FieldIO<T>::Read(j[i], out[i], fv);
        if (!fv.failed()) v = std::move(out);
    }
    static Json Write(const std::vector<T>& v, FieldVisitor& fv) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldIO<T>::Write(e, fv));
        return a;
    }
};

template <>
struct FieldIO<std::vector<bool>> {
    static void Read(const Json& j, std::vector<bool>& v, FieldVisitor& fv) {
        if (!j.is_array()) {
            fv.Fail("expected an array");
            return;
        }
        std::vector<bool> out;
        for (const Json& e : j) {
            bool b = false;
            FieldIO<bool>::Read(e, b, fv);
            out.push_back(b);
        }
        if (!fv.failed()) v = std::move(out);
    }
    static Json Write(const std::vector<bool>& v, FieldVisitor&) {
        Json a = Json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
};

template <class T, size_t N>
struct FieldIO<std::array<T, N>> {
    static void Read(const Json& j, std::array<T, N>& v, FieldVisitor& fv) {
        if (!j.is_array() || j.size() > N) {
            fv.Fail("expected an array of at most " + std::to_string(N));
            return;
        }
        for (size_t i = 0; i < j.size() && !fv.failed(); ++i) FieldIO<T>::Read(j[i], v[i], fv);
    }
    static Json Write(const std::array<T, N>& v, FieldVisitor& fv) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldIO<T>::Write(e, fv));
        return a;
    }
};

// Plain records with their own `Fields` member, written as nested JSON objects.
template <class T>
struct FieldIO<T, std::enable_if_t<HasFields<T>>> {
    static void Thunk(void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); }
    static void Read(const Json& j, T& v, FieldVisitor& fv) {
        detail::ReadNested(j, fv, typeid(T).name(), &v, &Thunk);
        // Records may check themselves once read ("" when fine).
        if constexpr (requires { { v.Validate() } -> std::convertible_to<std::string>; }) {
            if (!fv.failed()) {
                std::string problem = v.Validate();
                if (!problem.empty()) fv.Fail(problem);
            }
        }
    }
    static Json Write(const T& v, FieldVisitor& fv) { return detail::WriteNested(fv, const_cast<T*>(&v), &Thunk); }
};

// References: {"ref": "id", "component": "Type", "path": "Child/Grandchild"} in scene files,
// {"template": "Name"} for a template, a plain "Name" string for an asset, null for none.
template <class T>
struct FieldIO<Ref<T>> {
    static bool Accepts(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
    static void Read(const Json& j, Ref<T>& v, FieldVisitor& fv) {
        std::string error;
        Object* o = nullptr;
        if (j.is_string() && std::is_base_of_v<Asset, T>) o = detail::ResolveAssetByName(j.get<std::string>(), typeid(T), error);
        else o = fv.context().ResolveRef(j, error);
        if (!error.empty()) {
            fv.Fail(error);
            return;
        }
        o = detail::AdaptRefTarget(o, &Accepts);
        T* t = dynamic_cast<T*>(o);
        if (o && !t) {
            fv.Fail(std::string("reference is not a ") + typeid(T).name());
            return;
        }
        v = t;
    }
    static Json Write(const Ref<T>& v, FieldVisitor& fv) { return fv.context().EncodeRef(v.get()); }
};

template <class T>
FieldVisitor& FieldVisitor::operator()(const char* name, T& value) {
    if (failed()) return *this;
    if (_in) {
        if (!_in->is_object()) return *this;
        auto it = _in->find(name);
        if (it == _in->end()) return *this;
        _seen.emplace_back(name);
        FieldIO<T>::Read(*it, value, *this);
        if (failed()) _error = "field '" + std::string(name) + "': " + _error;
    } else {
        (*_out)[name] = FieldIO<T>::Write(value, *this);
    }
    return *this;
}

}  // namespace engine
