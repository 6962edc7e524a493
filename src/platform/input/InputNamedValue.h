#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One "Name(key=value,...)" item of a processor list or a composite path.
struct InputNamedValue {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

    // Splits "A(x=1),B" into items; false with `error` set when the text is malformed.
    static bool ParseList(std::string_view text, std::vector<InputNamedValue>& out, std::string& error);
    // Reads a float parameter (or keeps `value`); false with `error` when it is not a number.
    bool ReadFloat(std::string_view key, float& value, std::string& error) const;
    // Reads a bool parameter ("true"/"false", "1"/"0"); false with `error` when it is neither.
    bool ReadBool(std::string_view key, bool& value, std::string& error) const;
    // Reads an integer parameter; false with `error` when it is not a whole number.
    bool ReadInt(std::string_view key, int& value, std::string& error) const;
    // False with `error` naming the first parameter that is not in `known`.
    bool OnlyKnown(std::initializer_list<std::string_view> known, std::string& error) const;

private:
    const std::string* Find(std::string_view key) const;
};

}  // namespace engine
