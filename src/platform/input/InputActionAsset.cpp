/*
 * Turns the JSON text of an input asset into linked maps, actions, bindings and control schemes,
 * then answers lookups and switches the whole asset on and off. Parsing runs in one pass and in a
 * fixed order: schemes first, then each map's actions, then that map's bindings, since each stage
 * looks up what the earlier ones stored. A fault throws with a label naming the entry, and the
 * half-built asset is freed with its owner. At run time, changing the mask or the device list
 * re-reads the actions in progress. Those calls can run callbacks that destroy the asset, so the
 * loops watch a lifetime token.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/input/InputControlPath.h"
#include "platform/input/InputDevice.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// Compares byte by byte. The size test must come first, because std::equal reads as many
// characters from b as a holds. The casts are needed because std::tolower is undefined for
// negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Expected control types by the kind of value they hold.
enum class ValueKind { Any, Float, Vector };

// An empty type gives Any, which accepts both kinds of binding; an unknown word gives nullopt,
// which ParseAction reports as an error. Case is ignored, so "stick" and "Stick" both give Vector.
std::optional<ValueKind> KindOfExpected(std::string_view type) {
    if (type.empty()) return ValueKind::Any;
    for (const char* t : {"Button", "Key", "Axis", "Analog", "Digital"})
        if (EqualsNoCase(type, t)) return ValueKind::Float;
    for (const char* t : {"Vector2", "Stick", "Dpad", "Delta"})
        if (EqualsNoCase(type, t)) return ValueKind::Vector;
    return std::nullopt;
}

// Defined by exclusion: a control type added to the enum later counts as 2D until it is listed
// here.
bool IsVectorControl(InputControlType t) { return t != InputControlType::Button && t != InputControlType::Axis; }
}  // namespace

// Builds an asset from JSON, checking every entry; any fault throws InputActionAssetError.
class InputActionParser {
public:
    explicit InputActionParser(std::string assetName) : _assetName(std::move(assetName)) {}

    // The caller's _assetName is used for error messages, while the asset's own name prefers the
    // JSON "name". With assetName "controls" and JSON name "Player", errors mention "controls" but
    // the asset is called "Player". A "name" that is not a string is ignored here rather than
    // reported.
    std::unique_ptr<InputActionAsset> Parse(std::string_view text) {
        Json root;
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::exception& e) {
            // Numbers too large for a double come as out_of_range, not as parse_error.
            Fail("", std::string("malformed JSON: ") + e.what());
        }
        if (!root.is_object()) Fail("", "the asset must be a JSON object");
        if (_assetName.empty()) {
            _assetName = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : "(unnamed)";
        }
        auto asset = std::unique_ptr<InputActionAsset>(new InputActionAsset());
        asset->_name = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : _assetName;

        // Schemes must be read before the maps: CheckGroups tests each binding's groups against
        // the schemes already stored, and with none stored it accepts every group.
        if (root.contains("controlSchemes")) {
            const Json& schemes = root["controlSchemes"];
            if (!schemes.is_array()) Fail("", "\"controlSchemes\" must be an array");
            for (size_t i = 0; i < schemes.size(); ++i) ParseScheme(*asset, schemes[i], i);
        }
        if (!root.contains("maps")) Fail("", "missing \"maps\"");
        const Json& maps = root["maps"];
        if (!maps.is_array()) Fail("", "\"maps\" must be an array");
        for (size_t i = 0; i < maps.size(); ++i) ParseMap(*asset, maps[i], i);
        // The flat list follows map order, then action order within the map. It holds plain
        // pointers to actions that the maps own.
        for (InputActionMap* map : asset->_maps)
            for (InputAction* action : map->_actions) asset->_actions.push_back(action);
        return asset;
    }

private:
    // Being noreturn lets callers go on after a check without a return of their own, and lets
    // ParseAction leave its type unset on the failing branch.
    [[noreturn]] void Fail(const std::string& entry, const std::string& reason) const {
        throw InputActionAssetError(_assetName, entry, reason);
    }

    // A string field; missing gives "" unless required.
    std::string String(const Json& obj, const char* key, bool required, const std::string& entry) const {
        // Required means present, not filled: an empty string passes, so callers that need text
        // test for it themselves. A JSON null counts as present and fails the string test below,
        // even for an optional field.
        if (!obj.contains(key)) {
            if (required) Fail(entry, std::string("missing \"") + key + "\"");
            return {};
        }
        if (!obj[key].is_string()) Fail(entry, std::string("\"") + key + "\" must be a string");
        return obj[key].get<std::string>();
    }

    // Missing means false. Nothing is converted, so 1 or "true" in quotes is an error.
    bool Bool(const Json& obj, const char* key, const std::string& entry) const {
        if (!obj.contains(key)) return false;
        if (!obj[key].is_boolean()) Fail(entry, std::string("\"") + key + "\" must be true or false");
        return obj[key].get<bool>();
    }

    // The label begins with the position, counted from 1, and changes to the name once that is
    // known, so that faults in the name itself can still be located.
    void ParseScheme(InputActionAsset& asset, const Json& j, size_t index) {
        std::string entry = "control scheme " + std::to_string(index + 1);
        if (!j.is_object()) Fail(entry, "must be an object");
        InputControlScheme scheme;
        scheme.name = String(j, "name", true, entry);
        if (scheme.name.empty()) Fail(entry, "empty \"name\"");
        entry = "control scheme " + Quote(scheme.name);
        // The scheme is stored only at the end, so this search cannot find the scheme itself. The
        // search ignores case, so "Gamepad" and "gamepad" clash.
        if (asset.FindControlSchemeIndex(scheme.name) >= 0) Fail(entry, "duplicate control scheme name");
        scheme.bindingGroup = String(j, "bindingGroup", false, entry);
        // Falling back to the scheme name means a stored scheme always has a group that bindings
        // can refer to.
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        if (j.contains("devices")) {
            const Json& devices = j["devices"];
            if (!devices.is_array()) Fail(entry, "\"devices\" must be an array");
            for (size_t d = 0; d < devices.size(); ++d) {
                const std::string deviceEntry = entry + ", device " + std::to_string(d + 1);
                if (!devices[d].is_object()) Fail(deviceEntry, "must be an object");
                InputControlScheme::DeviceRequirement r;
                r.controlPath = String(devices[d], "devicePath", true, deviceEntry);
                // The parsed result serves only as a check; the requirement keeps the path as
                // text.
                if (!InputControlPath::ParseDevicePath(r.controlPath))
                    Fail(deviceEntry, "unknown device path " + Quote(r.controlPath));
                r.isOptional = Bool(devices[d], "isOptional", deviceEntry);
                r.isOR = Bool(devices[d], "isOR", deviceEntry);
                scheme.deviceRequirements.push_back(std::move(r));
            }
        }
        asset._controlSchemes.push_back(std::move(scheme));
    }

    // Actions are read before bindings whatever their order in the JSON, because each binding
    // finds its action by name.
    void ParseMap(InputActionAsset& asset, const Json& j, size_t index) {
        std::string entry = "map " + std::to_string(index + 1);
        if (!j.is_object()) Fail(entry, "must be an object");
        const std::string name = String(j, "name", true, entry);
        if (name.empty()) Fail(entry, "empty \"name\"");
        entry = "map " + Quote(name);
        // FindActionMap also compares ids, so a name that equals an earlier map's id is refused as
        // well.
        if (asset.FindActionMap(name)) Fail(entry, "duplicate map name");
        // The map is allocated on its own and _maps keeps a plain pointer to it, so the pointer
        // and the reference below stay valid when either vector grows.
        asset._ownedMaps.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(asset, name, String(j, "id", false, entry))));
        InputActionMap& map = *asset._ownedMaps.back();
        asset._maps.push_back(&map);

        if (j.contains("actions")) {
            const Json& actions = j["actions"];
            if (!actions.is_array()) Fail(entry, "\"actions\" must be an array");
            for (size_t i = 0; i < actions.size(); ++i) ParseAction(map, actions[i], i, entry);
        }
        if (j.contains("bindings")) {
            const Json& bindings = j["bindings"];
            if (!bindings.is_array()) Fail(entry, "\"bindings\" must be an array");
            ParseBindings(asset, map, bindings, entry);
        }
    }

    void ParseAction(InputActionMap& map, const Json& j, size_t index, const std::string& mapEntry) {
        std::string entry = mapEntry + ", action " + std::to_string(index + 1);
        if (!j.is_object()) Fail(entry, "must be an object");
        const std::string name = String(j, "name", true, entry);
        if (name.empty()) Fail(entry, "empty \"name\"");
        entry = mapEntry + ", action " + Quote(name);
        // Checked before the action is added, so it cannot match itself.
        if (map.FindAction(name)) Fail(entry, "duplicate action name");

        const std::string typeText = String(j, "type", true, entry);
        InputActionType type;
        if (typeText == "Value") type = InputActionType::Value;
        else if (typeText == "Button") type = InputActionType::Button;
        else if (typeText == "PassThrough") type = InputActionType::PassThrough;
        else Fail(entry, "unknown action type " + Quote(typeText) + " (expected Value, Button or PassThrough)");

        const std::string expected = String(j, "expectedControlType", false, entry);
        const auto kind = KindOfExpected(expected);
        if (!kind) Fail(entry, "unknown expected control type " + Quote(expected));
        if (!String(j, "interactions", false, entry).empty()) Fail(entry, "interactions are not supported");

        const std::string processorsText = String(j, "processors", false, entry);
        std::vector<InputProcessor> processors;
        if (!processorsText.empty()) {
            // An action of any control type takes the kind of its first processor; the bindings
            // are checked against it below.
            bool vector = *kind == ValueKind::Vector;
            // For Any, the whole list is first tried as 2D processors, and the list is taken as
            // single-valued if that fails. The probe's result and error are thrown away; the real
            // parse below fills the list. A list that fits neither kind is therefore reported with
            // the error of the single-value attempt.
            if (*kind == ValueKind::Any) {
                std::string ignored;
                std::vector<InputProcessor> probe;
                vector = InputProcessor::ParseList(processorsText, true, probe, ignored);
            }
            std::string error;
            if (!InputProcessor::ParseList(processorsText, vector, processors, error)) Fail(entry, error);
        }
        // The constructor is private and open to this parser as a friend, which std::make_unique
        // is not, hence the plain new. The map's _ownedActions takes ownership, and _actions below
        // shares the address.
        map._ownedActions.push_back(std::unique_ptr<InputAction>(new InputAction(
            map, name, String(j, "id", false, entry), type, expected, Bool(j, "initialStateCheck", entry),
            processorsText, std::move(processors))));
        map._actions.push_back(map._ownedActions.back().get());
        // Kept for ParseBindings, which checks each binding's value against the kind its action
        // expects.
        _expectedKinds[map._actions.back()] = *kind;
    }

    // Works through the list in order: a composite head opens a group, the parts after it join it,
    // and the next binding that is not a part, or the end of the list, closes it. Bindings and
    // entries are counted differently. A head, two parts and a plain binding, all of one action,
    // add four items to map._bindings (indices 0 to 3 in an empty map) but only two entries, with
    // bindingIndex 0 and 3.
    void ParseBindings(InputActionAsset& asset, InputActionMap& map, const Json& list, const std::string& mapEntry) {
        InputAction* compositeAction = nullptr;  // action of the composite still open, if any
        std::string compositeEntry;
        // The last entry of compositeAction is still the open composite here, because each new
        // entry is preceded by a call to this function. With no composite open it does nothing.
        auto closeComposite = [&]() {
            if (compositeAction && compositeAction->_entries.back().parts.empty())
                Fail(compositeEntry, "composite has no parts");
            compositeAction = nullptr;
        };

        for (size_t i = 0; i < list.size(); ++i) {
            const Json& j = list[i];
            std::string entry = mapEntry + ", binding " + std::to_string(i + 1);
            if (!j.is_object()) Fail(entry, "must be an object");
            InputBinding b;
            b.path = String(j, "path", true, entry);
            entry += " " + Quote(b.path);
            b.name = String(j, "name", false, entry);
            b.id = String(j, "id", false, entry);
            b.interactions = String(j, "interactions", false, entry);
            b.processors = String(j, "processors", false, entry);
            b.groups = String(j, "groups", false, entry);
            b.action = String(j, "action", true, entry);
            b.isComposite = Bool(j, "isComposite", entry);
            b.isPartOfComposite = Bool(j, "isPartOfComposite", entry);

            InputAction* action = map.FindAction(b.action);
            if (!action) Fail(entry, "names no action of the map: " + Quote(b.action));
            // The label is rebuilt now that the action is known, giving for example: map "Player",
            // action "Jump", binding 3, then the quoted path.
            entry = mapEntry + ", action " + Quote(action->name()) + ", binding " + std::to_string(i + 1) + " " + Quote(b.path);
            if (b.path.empty()) Fail(entry, "empty \"path\"");
            if (b.isComposite && b.isPartOfComposite) Fail(entry, "cannot be a composite and a part at once");
            if (!b.interactions.empty()) Fail(entry, "interactions are not supported");
            CheckGroups(asset, b, entry);

            // The binding is appended at the end of the pass, so the present size is the index it
            // will get.
            const int bindingIndex = static_cast<int>(map._bindings.size());
            const ValueKind expected = _expectedKinds[action];
            std::string error;
            if (b.isPartOfComposite) {
                if (!compositeAction) Fail(entry, "part without a composite before it");
                if (compositeAction != action) Fail(entry, "part of a composite of action " + Quote(compositeAction->name()));
                // A part must name the same action as the open composite, so that action's last
                // entry is the head it belongs to.
                InputAction::Entry& composite = action->_entries.back();
                // The part is chosen by the binding's name. Several bindings may name the same
                // part; each is kept as its own item in parts.
                const int part = composite.composite.PartIndex(b.name);
                if (part < 0)
                    Fail(entry, "unknown part " + Quote(b.name) + " of " + composite.composite.typeName());
                InputAction::PathBinding pb;
                pb.bindingIndex = bindingIndex;
                if (!InputControlPath::Parse(b.path, pb.path, error)) Fail(entry, error);
                // A composite builds its value from single values, so a 2D control is refused and
                // the part's processors are parsed as single-valued below.
                if (IsVectorControl(pb.path.controlType))
                    Fail(entry, "a composite part needs a button or axis control");
                if (!InputProcessor::ParseList(b.processors, false, pb.processors, error)) Fail(entry, error);
                composite.parts.emplace_back(part, std::move(pb));
            } else {
                // Must run before the new entry is pushed; afterwards the last entry might no
                // longer be the composite being checked.
                closeComposite();
                InputAction::Entry e;
                e.bindingIndex = bindingIndex;
                if (b.isComposite) {
                    if (!InputComposite::Parse(b.path, e.composite, error)) Fail(entry, error);
                    e.isComposite = true;
                    e.isVector = e.composite.isVector();
                    compositeAction = action;
                    compositeEntry = entry;
                } else {
                    if (!InputControlPath::Parse(b.path, e.plain.path, error)) Fail(entry, error);
                    e.plain.bindingIndex = bindingIndex;
                    e.isVector = IsVectorControl(e.plain.path.controlType);
                }
                // Heads and plain bindings are compared with the action, parts are not: a 2D
                // composite suits a Vector2 action although its parts are buttons. An action of
                // kind Any passes both tests.
                if (expected == ValueKind::Vector && !e.isVector)
                    Fail(entry, "action " + Quote(action->name()) + " expects a " + action->expectedControlType() +
                                    " but the binding gives a single value");
                if (expected == ValueKind::Float && e.isVector)
                    Fail(entry, "action " + Quote(action->name()) + " expects a " + action->expectedControlType() +
                                    " but the binding gives a 2D value");
                // The action's processors were all parsed for one kind, so the first speaks for
                // the list. This is what ties an action of kind Any to a single kind of value once
                // it has processors.
                if (!action->_processors.empty() && action->_processors.front().isVector() != e.isVector)
                    Fail(entry, "the processors of action " + Quote(action->name()) + " do not fit this binding's value");
                // Composite processors belong to the entry, those of a plain binding to its
                // PathBinding. The reference points into e, so the list must be filled before e is
                // moved away.
                std::vector<InputProcessor>& processors = e.isComposite ? e.processors : e.plain.processors;
                if (!InputProcessor::ParseList(b.processors, e.isVector, processors, error)) Fail(entry, error);
                action->_entries.push_back(std::move(e));
            }
            map._bindings.push_back(std::move(b));
        }
        closeComposite();
    }

    // Groups must name binding groups of the asset's schemes, when it has any.
    void CheckGroups(const InputActionAsset& asset, const InputBinding& b, const std::string& entry) const {
        // Without schemes there is nothing to compare with, so group names are free.
        if (asset._controlSchemes.empty()) return;
        for (const std::string& group : b.groupList()) {
            // Compares with the binding group, not the scheme name. If scheme "Keyboard" has
            // bindingGroup "KB", a binding must say "KB", and "Keyboard" is refused.
            const bool known = std::any_of(asset._controlSchemes.begin(), asset._controlSchemes.end(),
                                           [&](const InputControlScheme& s) { return EqualsNoCase(s.bindingGroup, group); });
            if (!known) Fail(entry, "group " + Quote(group) + " is no control scheme's binding group");
        }
    }

    std::string _assetName;
    // Keyed by address because actions in different maps may share a name.
    std::unordered_map<const InputAction*, ValueKind> _expectedKinds;
};

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, std::string_view assetName) {
    return InputActionParser(std::string(assetName)).Parse(json);
}

// Like FromJson, but an asset error is logged and gives null, so callers must test the result.
// Other exceptions still pass through.
std::unique_ptr<InputActionAsset> InputActionAsset::Load(std::string_view json, std::string_view assetName) {
    try {
        return FromJson(json, assetName);
    } catch (const InputActionAssetError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

InputActionAsset::~InputActionAsset() {
    // Expire first so nothing running in a callback touches what follows.
    _life.reset();
}

// Names ignore case, ids must match exactly, and the first match in map order wins. Empty ids are
// skipped, or an empty search text would match a map that has no id.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (InputActionMap* map : _maps)
        if (EqualsNoCase(map->name(), nameOrId) || (!map->id().empty() && map->id() == nameOrId)) return map;
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action map '" + std::string(nameOrId) + "' in '" + _name + "'");
    return nullptr;
}

// Text before the first slash names the map and the rest names the action, so "Player/Jump"
// searches only "Player". Plain "Jump" searches the maps in order and returns the first hit, so
// use the longer form when two maps share an action name. The inner lookups do not throw, which
// keeps the full text for the message below.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    const size_t slash = nameOrId.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
            if (InputAction* action = map->FindAction(nameOrId.substr(slash + 1))) return action;
    } else {
        for (InputActionMap* map : _maps)
            if (InputAction* action = map->FindAction(nameOrId)) return action;
    }
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action '" + std::string(nameOrId) + "' in '" + _name + "'");
    return nullptr;
}

// Returns copies, joined in map order. Positions here differ from those of FindBinding, which
// count within one map: if the first map has 4 bindings, index 1 of the second map is position 5
// here.
std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> out;
    for (InputActionMap* map : _maps) out.insert(out.end(), map->bindings().begin(), map->bindings().end());
    return out;
}

// Compares addresses, so an action of the same name in another asset does not count.
bool InputActionAsset::Contains(const InputAction& action) const {
    return std::find(_actions.begin(), _actions.end(), &action) != _actions.end();
}

// Gives the first binding that matches. The index counts within the map of the returned action, so
// the two results belong together. With no match the result is -1 and action is null.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    action = nullptr;
    for (InputActionMap* map : _maps) {
        const std::vector<InputBinding>& list = map->bindings();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].Matches(mask)) continue;
            action = map->FindAction(list[i].action);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    // Stored before the re-read, since PassesMask consults this member. An empty optional lifts
    // the filter.
    _bindingMask = std::move(mask);
    ReevaluateInProgress();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
    _devices = std::move(devices);
    ReevaluateInProgress();
}

void InputActionAsset::ReevaluateInProgress() {
    // Actions whose binding was masked out or whose device was dropped end now.
    const std::weak_ptr<char> life = _life;
    // Evaluate can raise a callback that destroys the asset. The token is therefore a local copy,
    // tested before the loop touches _actions again. Actions not in progress have nothing to end
    // and are skipped.
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i]->inProgress()) _actions[i]->Evaluate(nullptr, true);
        if (life.expired()) return;
    }
}

// The parser refuses names that differ only in case, so at most one parsed scheme can match. Gives
// -1 when none does.
int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < _controlSchemes.size(); ++i)
        if (EqualsNoCase(_controlSchemes[i].name, name)) return static_cast<int>(i);
    return -1;
}

void InputActionAsset::Enable() {
    for (InputActionMap* map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    // Disabling cancels actions in progress, and a canceled callback may destroy the asset; the
    // local token shows this before _maps is read again.
    const std::weak_ptr<char> life = _life;
    for (size_t i = 0; i < _maps.size(); ++i) {
        _maps[i]->Disable();
        if (life.expired()) return;
    }
}

// One enabled map is enough, so this can stay true after single maps are disabled. An asset
// without maps gives false.
bool InputActionAsset::enabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const InputActionMap* m) { return m->enabled(); });
}

// Only the mask's path and groups are consulted, and an empty field does not filter. A mask with
// groups "Gamepad" and no path accepts bindings in that group whatever their path; a mask with
// just a name set accepts everything.
bool InputActionAsset::PassesMask(const InputBinding& binding) const {
    if (!_bindingMask) return true;
    if (!_bindingMask->path.empty() && !EqualsNoCase(_bindingMask->path, binding.path)) return false;
    return _bindingMask->groups.empty() || binding.InGroups(_bindingMask->groups);
}

// No list and an empty list are opposites: without a list every device is used, with an empty one
// none is. Devices are compared by address.
bool InputActionAsset::UsesDevice(const InputDevice& device) const {
    if (!_devices) return true;
    return std::find(_devices->begin(), _devices->end(), &device) != _devices->end();
}

}  // namespace engine
