/*
 * Finds actions by name or id and switches a map's actions on and off as a group. The map keeps no
 * enabled flag of its own: its state is read from the actions at each call, so an action switched
 * on directly makes the map count as enabled. Disabling can run callbacks that end the asset, and
 * the map along with it, so that loop watches the asset's life token.
 */
#include "platform/input/InputActionMap.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/input/InputActionAsset.h"

namespace engine {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Ids may be written with braces, as some tools do.
std::string_view StripBraces(std::string_view id) {
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
    return id;
}
}  // namespace

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : _asset(&asset), _name(std::move(name)), _id(std::move(id)) {}

InputActionMap::~InputActionMap() = default;

// Names are tried across the whole map before ids, so a name wins over an equal id. Names ignore
// case but ids must match exactly, and "{ab1}" is looked up as "ab1".
InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (InputAction* action : _actions)
        if (EqualsNoCase(action->name(), nameOrId)) return action;
    const std::string_view id = StripBraces(nameOrId);
    // Actions without an id are skipped; otherwise an empty query or "{}" would match them.
    for (InputAction* action : _actions)
        if (!action->id().empty() && action->id() == id) return action;
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action '" + std::string(nameOrId) + "' in map '" + _name + "'");
    return nullptr;
}

bool InputActionMap::enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const InputAction* a) { return a->enabled(); });
}

void InputActionMap::Enable() {
    for (InputAction* action : _actions) action->Enable();
}

void InputActionMap::Disable() {
    // A canceled callback may destroy the asset; stop as soon as it is gone.
    const std::weak_ptr<char> life = _asset->lifeToken();
    // The asset owns this map, so once the local token has expired no member may be touched, not
    // even _actions.size().
    for (size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->Disable();
        if (life.expired()) return;
    }
}

}  // namespace engine
