/*
 * Rebuilds an enumeration's names and values at run time from the text of its enumerator list,
 * then looks them up by linear search in declaration order. The constructor splits the text at
 * commas and evaluates each item against the entries already stored, so "A = 1, B, C = 1 << 3, D =
 * A | C" yields 1, 2, 8 and 9.
 */
#include "platform/core/Enum.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

EnumTable::EnumTable(const char* declaration) {
    std::string_view rest(declaration);
    long long next = 0;
    auto term = [this](std::string_view t, long long& out) {
        t = Trim(t);
        size_t shift = t.find("<<");
        if (shift != std::string_view::npos) {
            // Both operands are read as numeric literals; base 0 also accepts hex such as 0x10.
            long long a = 0, b = 0;
            std::string left(Trim(t.substr(0, shift))), right(Trim(t.substr(shift + 2)));
            a = std::strtoll(left.c_str(), nullptr, 0);
            b = std::strtoll(right.c_str(), nullptr, 0);
            out = a << b;
            return;
        }
        if (!t.empty() && (std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '-')) {
            out = std::strtoll(std::string(t).c_str(), nullptr, 0);
            return;
        }
        // Only entries stored so far can match, so a name must be declared before it is used, as
        // in C++.
        if (!Parse(t, out)) out = 0;
    };
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view item = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        // Skips the empty item that a trailing comma leaves.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string name(Trim(item.substr(0, eq)));
        long long value = next;
        if (eq != std::string_view::npos) {
            std::string_view expr = item.substr(eq + 1);
            value = 0;
            // Values may be an or of terms: "A | B | 4".
            while (true) {
                size_t bar = expr.find('|');
                long long t = 0;
                term(expr.substr(0, bar), t);
                value |= t;
                if (bar == std::string_view::npos) break;
                expr = expr.substr(bar + 1);
            }
        }
        _entries.emplace_back(std::move(name), value);
        // An enumerator without a value continues from the one before it, even after an explicit
        // value: after C = 8 comes 9.
        next = value + 1;
    }
}

bool EnumTable::Parse(std::string_view name, long long& value) const {
    for (const auto& [n, v] : _entries) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

// When two enumerators share a value, the first declared wins. The pointer refers to the table's
// own string and lives as long as the table.
const char* EnumTable::NameOf(long long value) const {
    for (const auto& [n, v] : _entries)
        if (v == value) return n.c_str();
    return nullptr;
}

}  // namespace engine
