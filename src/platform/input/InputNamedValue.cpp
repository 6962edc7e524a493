/*
 * Turns text such as "A(x=1),B" into named items with string parameters, and converts those
 * strings on request. ParseList checks only the shape of the text; the Read methods and OnlyKnown
 * serve code that knows which keys and types an item takes. A missing parameter is not an error
 * for the Read methods: the caller puts its default in the variable first, and it stays there.
 * Item names keep their case, while keys and the words true and false are compared without it.
 */
#include "platform/input/InputNamedValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Rejects the empty string too, so a stray comma in a list fails as a malformed item.
bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// Blank text is a valid empty list. On failure out keeps the items parsed before the bad one, so
// go by the return value.
bool InputNamedValue::ParseList(std::string_view text, std::vector<InputNamedValue>& out, std::string& error) {
    out.clear();
    if (Trim(text).empty()) return true;
    size_t i = 0;
    // The <= catches a trailing comma: for "A," the second round starts at i = 2, equal to the
    // size, and finds an empty name. Without that comma, end + 1 passes the size and the loop
    // ends.
    while (i <= text.size()) {
        // One item runs to the next comma outside parentheses.
        size_t end = i;
        int depth = 0;
        while (end < text.size() && (depth > 0 || text[end] != ',')) {
            if (text[end] == '(') ++depth;
            if (text[end] == ')') --depth;
            // A closing parenthesis with no opening one stops here at depth -1, which the check
            // below reports along with a missing close.
            if (depth < 0) break;
            ++end;
        }
        if (depth != 0) {
            error = "unbalanced parentheses in \"" + std::string(text) + "\"";
            return false;
        }
        std::string_view item = text.substr(i, end - i);
        InputNamedValue value;
        const size_t open = item.find('(');
        value.name = Trim(item.substr(0, open));
        if (!IsName(value.name)) {
            error = "malformed item \"" + Trim(item) + "\" in \"" + std::string(text) + "\"";
            return false;
        }
        if (open != std::string_view::npos) {
            const size_t close = item.rfind(')');
            // Also refuses text after the last closing parenthesis, as in "A(x=1)b".
            if (close == std::string_view::npos || close < open || !Trim(item.substr(close + 1)).empty()) {
                error = "malformed item \"" + Trim(item) + "\"";
                return false;
            }
            std::string_view inner = item.substr(open + 1, close - open - 1);
            if (!Trim(inner).empty()) {
                size_t j = 0;
                while (j <= inner.size()) {
                    size_t comma = inner.find(',', j);
                    if (comma == std::string_view::npos) comma = inner.size();
                    std::string_view pair = inner.substr(j, comma - j);
                    const size_t eq = pair.find('=');
                    std::string key = Trim(pair.substr(0, eq));
                    // The split is at the first equals sign, so a value may contain others.
                    std::string val = eq == std::string_view::npos ? std::string() : Trim(pair.substr(eq + 1));
                    if (eq == std::string_view::npos || !IsName(key) || val.empty()) {
                        error = "malformed parameter \"" + Trim(pair) + "\" of " + value.name;
                        return false;
                    }
                    value.parameters.emplace_back(std::move(key), std::move(val));
                    j = comma + 1;
                }
            }
        }
        out.push_back(std::move(value));
        i = end + 1;
    }
    return true;
}

// When a key is given twice, the first one wins.
const std::string* InputNamedValue::Find(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (EqualsNoCase(k, key)) return &v;
    return nullptr;
}

// Writes value only on success. Comparing ptr with the end rejects partial reads such as "1.5x".
bool InputNamedValue::ReadFloat(std::string_view key, float& value, std::string& error) const {
    const std::string* text = Find(key);
    if (!text) return true;
    float parsed = 0.0f;
    auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    // from_chars also reads "nan" and "inf", which no scale or dead zone can use.
    if (ec != std::errc() || ptr != text->data() + text->size() || !std::isfinite(parsed)) {
        error = "parameter " + std::string(key) + " of " + name + " is not a number: \"" + *text + "\"";
        return false;
    }
    value = parsed;
    return true;
}

bool InputNamedValue::ReadBool(std::string_view key, bool& value, std::string& error) const {
    const std::string* text = Find(key);
    if (!text) return true;
    if (EqualsNoCase(*text, "true") || *text == "1") value = true;
    else if (EqualsNoCase(*text, "false") || *text == "0") value = false;
    else {
        error = "parameter " + std::string(key) + " of " + name + " is not true or false: \"" + *text + "\"";
        return false;
    }
    return true;
}

bool InputNamedValue::ReadInt(std::string_view key, int& value, std::string& error) const {
    const std::string* text = Find(key);
    if (!text) return true;
    int parsed = 0;
    auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    // from_chars stops at the point in "3.5", so ptr falls short of the end; a number too large
    // for int sets ec.
    if (ec != std::errc() || ptr != text->data() + text->size()) {
        error = "parameter " + std::string(key) + " of " + name + " is not a whole number: \"" + *text + "\"";
        return false;
    }
    value = parsed;
    return true;
}

bool InputNamedValue::OnlyKnown(std::initializer_list<std::string_view> known, std::string& error) const {
    for (const auto& parameter : parameters) {
        const std::string& key = parameter.first;
        const bool ok = std::any_of(known.begin(), known.end(), [&key](std::string_view n) { return EqualsNoCase(n, key); });
        if (!ok) {
            error = "unknown parameter \"" + key + "\" of " + name;
            return false;
        }
    }
    return true;
}

}  // namespace engine
