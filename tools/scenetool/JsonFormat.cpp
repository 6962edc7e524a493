/*
 * Turns a JSON document into text with a fixed layout. Write walks the tree: it asks IsFlat
 * whether a value may go on one line, renders it with OneLine and keeps that line if it fits;
 * otherwise it opens a bracket and calls itself for each member two spaces further in. The width
 * already used is passed down, so a long key can push its value onto several lines.
 */
#include "JsonFormat.h"

namespace scenetool {
namespace {

bool IsScalar(const OrderedJson& j) { return !j.is_structured(); }

// Flat values fold onto one line: an array of scalars, or an object whose members are scalars
// or arrays of scalars ({"type": "MeshRenderer", "materials": ["Materials/Wall"]}).
bool IsFlat(const OrderedJson& j) {
    if (IsScalar(j)) return true;
    for (const auto& member : j) {
        if (IsScalar(member)) continue;
        // Only an object may hold filled arrays and stay flat: {"a": [1, 2]} folds, [[1, 2]] is
        // spread out.
        if (j.is_object() && member.is_array() && !member.empty()) {
            for (const auto& e : member)
                if (!IsScalar(e)) return false;
            continue;
        }
        if (member.empty()) continue;
        return false;
    }
    return true;
}

// Bytes that are not valid UTF-8 are replaced; the default handler would throw.
std::string Scalar(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

std::string OneLine(const OrderedJson& j) {
    if (IsScalar(j)) return Scalar(j);
    std::string out = j.is_array() ? "[" : "{";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (j.is_object()) out += Scalar(OrderedJson(it.key())) + ": ";
        out += OneLine(*it);
    }
    out += j.is_array() ? "]" : "}";
    return out;
}

// `prefix` is what precedes the value on its first line (indent and key), for the width check.
void Write(const OrderedJson& j, int indent, size_t prefixWidth, std::string& out) {
    if (IsFlat(j)) {
        std::string line = OneLine(j);
        // The extra 1 leaves room for a comma after the value: with a prefix of 6, a line of 93
        // still fits in 100 and one of 94 does not. Scalars and empty containers have nothing to
        // spread, so they stay on the line at any width.
        if (IsScalar(j) || j.empty() || prefixWidth + line.size() + 1 <= static_cast<size_t>(kLineWidth)) {
            out += line;
            return;
        }
    }
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    out += j.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        size_t width = inner.size();
        if (j.is_object()) {
            std::string key = Scalar(OrderedJson(it.key())) + ": ";
            out += key;
            width += key.size();
        }
        Write(*it, indent + 2, width, out);
    }
    out += "\n" + std::string(static_cast<size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

std::string Format(const OrderedJson& document) {
    std::string out;
    Write(document, 0, 0, out);
    out += "\n";
    return out;
}

bool FormatText(const std::string& text, std::string& out, std::string& error) {
    try {
        // Assigned only once parsing and formatting have succeeded, so out keeps its old text on
        // failure.
        out = Format(OrderedJson::parse(text));
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace scenetool
