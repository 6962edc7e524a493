/*
 * Holds the table of types that scene data can name, and converts the loosely typed argument of a
 * configured call. Registration adds a type under its names and its C++ type; lookups then go from
 * a name or a live object to the type and its callable methods. Call arguments are read from and
 * written to JSON here, and the ArgTo functions turn the stored value into what a method's
 * parameter needs.
 */
#include "platform/core/TypeRegistry.h"

#include <memory>
#include <unordered_map>

namespace engine {

namespace {

// The maps hold plain pointers into the types list. Each entry has its own allocation, so those
// pointers survive when the list grows.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// Built on first use, because types register from static initializers in other source files, whose
// order is not fixed.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

// A type registered as "engine::Foo" is found by that and by "Foo". When a key repeats, the later
// type takes it, while the earlier entry stays owned and pointers to it remain valid.
void TypeRegistry::Add(TypeInfo info) {
    Registry& r = R();
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* t = owned.get();
    r.types.push_back(std::move(owned));
    r.byName[t->name] = t;
    r.byName[t->qualifiedName] = t;
    r.byType[t->type] = t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = R().byName.find(std::string(name));
    return it == R().byName.end() ? nullptr : it->second;
}

// Matches the exact type only; an unregistered class is not found through its registered base.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto it = R().byType.find(std::type_index(type));
    return it == R().byType.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(const Object& object) {
    const TypeInfo* t = Find(typeid(object));
    return t ? t->name : typeid(object).name();
}

const MethodEntry* TypeRegistry::FindMethod(const Object& object, std::string_view name) {
    const TypeInfo* t = Find(typeid(object));
    return t ? t->methods.Find(name) : nullptr;
}

// ---- call arguments ----

void FieldIO<CallArg>::Read(const Json& j, CallArg& v, FieldVisitor& fv) {
    // Integers are tested before general numbers because they are numbers too: 3 becomes an int
    // and 3.5 a float. On a failure v keeps its old value.
    if (j.is_null()) v = std::monostate{};
    else if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) {
        int i = 0;
        if (NumberAs(j, i)) v = i;
        else fv.Fail("argument out of range");
    } else if (j.is_number()) {
        float f = 0.0f;
        if (NumberAs(j, f)) v = f;
        else fv.Fail("argument out of range");
    } else if (j.is_string()) v = j.get<std::string>();
    else if (j.is_object()) {
        Ref<Object> r;
        FieldIO<Ref<Object>>::Read(j, r, fv);
        v = r;
    } else fv.Fail("unsupported argument");
}

Json FieldIO<CallArg>::Write(const CallArg& v, FieldVisitor& fv) {
    return std::visit(
        [&](const auto& a) -> Json {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<A, Ref<Object>>) return fv.context().EncodeRef(a.get());
            else return a;
        },
        v);
}

namespace detail {

bool ArgToBool(const CallArg& a) {
    if (auto b = std::get_if<bool>(&a)) return *b;
    if (auto i = std::get_if<int>(&a)) return *i != 0;
    if (auto f = std::get_if<float>(&a)) return *f != 0.0f;
    return false;
}

// A float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Text, references and an empty
// argument give 0.
int ArgToInt(const CallArg& a) {
    if (auto i = std::get_if<int>(&a)) return *i;
    if (auto f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (auto b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    return 0;
}

float ArgToFloat(const CallArg& a) {
    if (auto f = std::get_if<float>(&a)) return *f;
    if (auto i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (auto b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
    return 0.0f;
}

// Floats are printed with six decimals, so 1.5 becomes "1.500000".
std::string ArgToString(const CallArg& a) {
    if (auto s = std::get_if<std::string>(&a)) return *s;
    if (auto i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&a)) return std::to_string(*f);
    return {};
}

Object* ArgToObject(const CallArg& a) {
    if (auto r = std::get_if<Ref<Object>>(&a)) return r->get();
    return nullptr;
}

}  // namespace detail

}  // namespace engine
