#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One binding of an action map, as the asset writes it. A composite binding opens a group of
// part bindings that follow it.
struct InputBinding {
    std::string name;          // a part's role ("up", "negative") or a composite's label
    std::string id;            // unique identifier
    std::string path;          // "<Keyboard>/w", or the composite "2DVector(mode=1)"
    std::string interactions;  // unused by the game; must be empty
    std::string processors;    // "InvertVector2(invertX=false),ScaleVector2(x=0.05,y=0.05)"
    std::string groups;        // control schemes it takes part in, ";"-separated; empty = every scheme
    std::string action;        // name of the action it drives
    bool isComposite = false;
    bool isPartOfComposite = false;

    // A mask that keeps the bindings of one group (plus those without groups).
    static InputBinding MaskByGroup(std::string_view group);
    // The groups as a list.
    std::vector<std::string> groupList() const;
    // True when the binding shares a group with `groupsText` (";"-separated), or has no groups.
    bool InGroups(std::string_view groupsText) const;
    // True when every field set on the mask (name, id, path, groups, action) matches this binding.
    bool Matches(const InputBinding& mask) const;
};

}  // namespace engine
