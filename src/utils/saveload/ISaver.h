#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/core/Fields.h"
#include "platform/math/Vector2.h"

namespace Vesk::Utils::SaveLoad {

// Typed storage of settings values under text keys. Calls chain: saver.Save(a, x).Save(b, y).
class ISaver {
public:
    virtual ~ISaver() = default;

    // Stores `value` under `key`; a type the saver cannot store throws std::invalid_argument.
    template <class T>
    ISaver& Save(std::string_view key, const T& value);
    // Calls `callback` once with the value under `key`; a missing key calls nothing, and so
    // does a damaged entry (another slot, a number that is not finite, text that does not
    // parse), which is logged.
    template <class T, class F>
    ISaver& Load(std::string_view key, F&& callback);

protected:
    // The forms a value takes on its way to the store, tested in this order.
    enum class Kind { Int, Float, String, Bool, Vector2, Serializable, Unsupported };

    struct Value {
        Kind kind = Kind::Unsupported;
        int32_t i = 0;
        float f = 0.0f;
        bool b = false;
        engine::Vector2 v;
        std::string text;               // strings, and the JSON text of serialisable records
        std::string typeName;           // the C++ type, for error messages
    };

    // Writes the value; throws for Kind::Unsupported.
    virtual void SaveValue(std::string_view key, const Value& value) = 0;
    // Fills `value` (whose kind and type name are set) from the store; false when there is
    // nothing to call back with.
    virtual bool LoadValue(std::string_view key, Value& value) = 0;
    // The key as the store knows it, for messages.
    virtual std::string StoredKey(std::string_view key) const { return std::string(key); }

    // Which form values of T take.
    template <class T>
    static constexpr Kind KindOf();
};

namespace detail {
// Readable name of a C++ type ("Vesk::Input::SensitiveData").
std::string TypeName(const std::type_info& type);
// JSON text of a record with a Fields member.
std::string WriteRecord(void* record, void (*fields)(void*, engine::FieldVisitor&));
// Reads a record from JSON text; false (and one log line naming `key`) when the text does not fit.
bool ReadRecord(std::string_view key, const std::string& text, void* record,
                void (*fields)(void*, engine::FieldVisitor&));
template <class T>
void RecordFields(void* p, engine::FieldVisitor& v) {
    static_cast<T*>(p)->Fields(v);
}
}  // namespace detail

template <class T>
constexpr ISaver::Kind ISaver::KindOf() {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, int32_t>) return Kind::Int;
    else if constexpr (std::is_same_v<D, float>) return Kind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return Kind::String;
    else if constexpr (std::is_same_v<D, bool>) return Kind::Bool;
    else if constexpr (std::is_same_v<D, engine::Vector2>) return Kind::Vector2;
    else if constexpr (engine::HasFields<D> && std::is_default_constructible_v<D>) return Kind::Serializable;
    else return Kind::Unsupported;
}

template <class T>
ISaver& ISaver::Save(std::string_view key, const T& value) {
    using D = std::remove_cvref_t<T>;
    Value out;
    out.kind = KindOf<D>();
    out.typeName = detail::TypeName(typeid(D));
    if constexpr (KindOf<D>() == Kind::Int) out.i = value;
    else if constexpr (KindOf<D>() == Kind::Float) out.f = value;
    else if constexpr (KindOf<D>() == Kind::String) out.text = value;
    else if constexpr (KindOf<D>() == Kind::Bool) out.b = value;
    else if constexpr (KindOf<D>() == Kind::Vector2) out.v = value;
    else if constexpr (KindOf<D>() == Kind::Serializable)
        out.text = detail::WriteRecord(const_cast<D*>(&value), &detail::RecordFields<D>);
    SaveValue(key, out);
    return *this;
}

template <class T, class F>
ISaver& ISaver::Load(std::string_view key, F&& callback) {
    using D = std::remove_cvref_t<T>;
    Value in;
    in.kind = KindOf<D>();
    in.typeName = detail::TypeName(typeid(D));
    if (!LoadValue(key, in)) return *this;
    if constexpr (KindOf<D>() == Kind::Int) callback(in.i);
    else if constexpr (KindOf<D>() == Kind::Float) callback(in.f);
    else if constexpr (KindOf<D>() == Kind::String) callback(in.text);
    else if constexpr (KindOf<D>() == Kind::Bool) callback(in.b);
    else if constexpr (KindOf<D>() == Kind::Vector2) callback(in.v);
    else if constexpr (KindOf<D>() == Kind::Serializable) {
        D record{};
        if (detail::ReadRecord(StoredKey(key), in.text, &record, &detail::RecordFields<D>)) callback(record);
    }
    return *this;
}

}  // namespace Vesk::Utils::SaveLoad
