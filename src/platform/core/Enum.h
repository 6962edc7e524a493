#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Names and values of an enumeration declared with ENGINE_ENUM, for scene files and dumps.
class EnumTable {
public:
    // Parses the enumerator list as written: "A = 1, B, C = 1 << 3, D = A | C".
    explicit EnumTable(const char* declaration);

    // The value of a name; false when there is no such enumerator.
    bool Parse(std::string_view name, long long& value) const;
    // The name of a value, or null when no enumerator has it.
    const char* NameOf(long long value) const;
    const std::vector<std::pair<std::string, long long>>& entries() const { return _entries; }

private:
    std::vector<std::pair<std::string, long long>> _entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

// Name of an enumerator (or its number when it has no name).
template <NamedEnum E>
std::string EnumName(E value) {
    const char* n = EnumTableOf(value).NameOf(static_cast<long long>(value));
    return n ? std::string(n) : std::to_string(static_cast<long long>(value));
}

}  // namespace engine

// Declares `enum class Name : Underlying { ... }` together with its name table.
#define ENGINE_ENUM(Name, Underlying, ...)                                  \
    enum class Name : Underlying { __VA_ARGS__ };                          \
    inline const ::engine::EnumTable& EnumTableOf(Name) {                  \
        static const ::engine::EnumTable table(#__VA_ARGS__);              \
        return table;                                                      \
    }

// Bit operators for a flag enumeration.
#define ENGINE_ENUM_FLAGS(Name)                                                                    \
    constexpr Name operator|(Name a, Name b) {                                                    \
        using U = std::underlying_type_t<Name>;                                                   \
        return static_cast<Name>(static_cast<U>(a) | static_cast<U>(b));                          \
    }                                                                                             \
    constexpr Name operator&(Name a, Name b) {                                                    \
        using U = std::underlying_type_t<Name>;                                                   \
        return static_cast<Name>(static_cast<U>(a) & static_cast<U>(b));                          \
    }                                                                                             \
    constexpr Name operator^(Name a, Name b) {                                                    \
        using U = std::underlying_type_t<Name>;                                                   \
        return static_cast<Name>(static_cast<U>(a) ^ static_cast<U>(b));                          \
    }                                                                                             \
    constexpr Name operator~(Name a) {                                                            \
        using U = std::underlying_type_t<Name>;                                                   \
        return static_cast<Name>(~static_cast<U>(a));                                             \
    }                                                                                             \
    inline Name& operator|=(Name& a, Name b) { return a = a | b; }                                \
    inline Name& operator&=(Name& a, Name b) { return a = a & b; }                                \
    constexpr bool HasFlag(Name value, Name flag) { return (value & flag) == flag; }
