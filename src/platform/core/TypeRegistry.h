#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Fields.h"

namespace engine {

// The fixed argument of a scene-configured call.
using CallArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

template <>
struct FieldIO<CallArg> {
    static void Read(const Json& j, CallArg& v, FieldVisitor& fv);
    static Json Write(const CallArg& v, FieldVisitor& fv);
};

namespace detail {
bool ArgToBool(const CallArg& a);
int ArgToInt(const CallArg& a);
float ArgToFloat(const CallArg& a);
std::string ArgToString(const CallArg& a);
Object* ArgToObject(const CallArg& a);

template <class A>
A ConvertArg(const CallArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgToBool(a);
    else if constexpr (std::is_enum_v<D>) {
        if constexpr (NamedEnum<D>) {
            if (auto s = std::get_if<std::string>(&a)) {
                long long v = 0;
                if (EnumTableOf(D{}).Parse(*s, v)) return static_cast<D>(v);
            }
        }
        return static_cast<D>(ArgToInt(a));
    } else if constexpr (std::is_integral_v<D>) return static_cast<D>(ArgToInt(a));
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(ArgToFloat(a));
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgToString(a);
    else if constexpr (std::is_pointer_v<D>) return dynamic_cast<D>(ArgToObject(a));
    else return D(dynamic_cast<decltype(std::declval<D>().get())>(ArgToObject(a)));  // Ref<X>
}
}  // namespace detail

struct MethodEntry {
    std::string name;
    int arity = 0;
    std::function<void(Object&, const CallArg&)> call;
};

// Methods of a type that scene data and Invoke may call, by name.
class Methods {
public:
    template <class C, class R, class... A>
    Methods& operator()(const char* name, R (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "scene-callable methods take at most one argument");
        MethodEntry e;
        e.name = name;
        e.arity = static_cast<int>(sizeof...(A));
        e.call = [method](Object& o, const CallArg& arg) {
            C& self = dynamic_cast<C&>(o);
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                (self.*method)();
            } else {
                (self.*method)(detail::ConvertArg<A...>(arg));
            }
        };
        for (MethodEntry& existing : _entries) {
            if (existing.name == name) {
                existing = std::move(e);
                return *this;
            }
        }
        _entries.push_back(std::move(e));
        return *this;
    }

    const MethodEntry* Find(std::string_view name) const {
        for (const MethodEntry& e : _entries)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<MethodEntry>& entries() const { return _entries; }

private:
    std::vector<MethodEntry> _entries;
};

// A class's method table; `static void Methods(MethodTable<Foo>& m)` calls its base's first.
template <class T>
using MethodTable = Methods;

struct TypeInfo {
    std::string name;                          // short name used in scene files
    std::string qualifiedName;                 // with namespaces
    std::type_index type = typeid(void);
    std::function<Object*()> create;           // null for abstract types
    std::function<bool(const Object&)> isInstance;  // whether an object is of this type or derives from it
    engine::Methods methods;
    bool isComponent = false;
    bool isAsset = false;
};

// Every type that scene files, templates and assets can name.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& type);
    // Registered name of the object's own type (its C++ name when unregistered).
    static std::string NameOf(const Object& object);
    // The method `name` of the object's type, or null.
    static const MethodEntry* FindMethod(const Object& object, std::string_view name);

    template <class T>
    static bool Register(const char* qualifiedName);

private:
    static void Add(TypeInfo info);
};

template <class T>
bool TypeRegistry::Register(const char* qualifiedName) {
    TypeInfo info;
    info.qualifiedName = qualifiedName;
    std::string_view q(qualifiedName);
    size_t colon = q.rfind("::");
    info.name = std::string(colon == std::string_view::npos ? q : q.substr(colon + 2));
    info.type = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) info.create = [] { return new T(); };
    info.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    if constexpr (requires(engine::Methods& m) { T::Methods(m); }) T::Methods(info.methods);
    info.isComponent = std::is_base_of_v<Component, T>;
    info.isAsset = std::is_base_of_v<Asset, T>;
    Add(std::move(info));
    return true;
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component or asset type with the engine, in its source file.
#define ENGINE_REGISTER(T) \
    static const bool ENGINE_CONCAT(engine_registered_, __LINE__) = ::engine::TypeRegistry::Register<T>(#T)
