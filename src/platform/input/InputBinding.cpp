/*
 * Decides whether a binding takes part in given control schemes and whether it fits a mask. Both
 * tests split the group text anew on each call and compare group names without regard to case.
 * They differ for a binding without groups: InGroups accepts it, while Matches rejects it as soon
 * as the mask names groups.
 */
#include "platform/input/InputBinding.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// The size check comes first because std::equal reads as many characters from b as a has. The
// casts matter too: std::tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Trims each part and drops blank ones, so " Keyboard; ;Gamepad" gives "Keyboard" and "Gamepad".
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find(';', i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(i, end - i);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        if (!part.empty()) out.emplace_back(part);
        // Steps over the separator; after the last part this passes text.size() and ends the loop,
        // for empty text too.
        i = end + 1;
    }
    return out;
}
}  // namespace

InputBinding InputBinding::MaskByGroup(std::string_view group) {
    InputBinding mask;
    mask.groups = std::string(group);
    return mask;
}

std::vector<std::string> InputBinding::groupList() const { return Split(groups); }

bool InputBinding::InGroups(std::string_view groupsText) const {
    const std::vector<std::string> mine = groupList();
    if (mine.empty()) return true;
    for (const std::string& g : Split(groupsText))
        if (std::any_of(mine.begin(), mine.end(), [&](const std::string& m) { return EqualsNoCase(m, g); })) return true;
    return false;
}

// An empty mask field sets no condition, so a default mask matches any binding. Ids are compared
// exactly, the other fields without case; interactions, processors and the composite flags play no
// part.
bool InputBinding::Matches(const InputBinding& mask) const {
    if (!mask.name.empty() && !EqualsNoCase(mask.name, name)) return false;
    if (!mask.id.empty() && mask.id != id) return false;
    if (!mask.path.empty() && !EqualsNoCase(mask.path, path)) return false;
    if (!mask.action.empty() && !EqualsNoCase(mask.action, action)) return false;
    if (!mask.groups.empty()) {
        const std::vector<std::string> mine = groupList();
        bool shared = false;
        for (const std::string& g : Split(mask.groups))
            shared = shared || std::any_of(mine.begin(), mine.end(), [&](const std::string& m) { return EqualsNoCase(m, g); });
        if (!shared) return false;
    }
    return true;
}

}  // namespace engine
