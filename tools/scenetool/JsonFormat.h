// The one written form of scene and template files: two-space indents, one key of an object per
// line, and short flat values (vectors, colours, references, plain components) kept on one line,
// so that a hand edit changes few lines and every tool writes the same bytes.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace scenetool {

using OrderedJson = nlohmann::ordered_json;

// Widest line that a value is folded onto before it is spread over several lines.
constexpr int kLineWidth = 100;

// The canonical text of a document, ending in a newline. Key order is kept as written.
std::string Format(const OrderedJson& document);

// Parses `text` and formats it; false with `error` set when the text is not JSON.
bool FormatText(const std::string& text, std::string& out, std::string& error);

}  // namespace scenetool
