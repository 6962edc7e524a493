/*
 * Turns a parsed JSON document into linked game objects, copies existing hierarchies and dumps
 * them as JSON. The three jobs share one mechanism: a component's Fields method is run with a
 * FieldVisitor, and the FieldContext behind it decides how a reference to another object is
 * written or resolved. Build flattens the nested entries into one list, then creates, links and
 * configures the objects in separate passes, so a field may refer to an entry that comes later in
 * the document. Clone also makes the whole hierarchy before it copies field values, and serves
 * both template entries in Build and Object::InstantiateObject. New objects start in the Staging
 * space and move to their target once their values are in place.
 */
#include "platform/core/ObjectBuilder.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

namespace {

// ---- references while loading a file ----

class FileContext : public FieldContext {
public:
    // Borrowed: Build points this at its own id table, which has to be filled before the first
    // reference is resolved.
    std::unordered_map<std::string, GameObject*>* ids = nullptr;

    // A null result means two things: with `error` untouched the reference is a plain null, with
    // `error` set it failed. The steps narrow down: first the object, then "path" moves to a part
    // below it, then "component" picks something on that part. {"ref": "door", "path": "hinge",
    // "component": "Transform"} finds the entry with id door, its child hinge, and returns that
    // child's transform.
    Object* ResolveRef(const Json& j, std::string& error) override {
        if (j.is_null()) return nullptr;
        GameObject* go = nullptr;
        if (j.is_string()) {
            go = Lookup(j.get<std::string>(), error);
            return go;
        }
        if (!j.is_object()) {
            error = "a reference is null, an id string or an object";
            return nullptr;
        }
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                error = "\"template\" must name a template";
                return nullptr;
            }
            // The reference is to the loaded template itself, not to a copy of it; Build clones a
            // template just for entries that have a "template" key of their own.
            go = Resources::LoadTemplate(t->get<std::string>(), error);
            if (!go) return nullptr;
        } else if (auto r = j.find("ref"); r != j.end() && r->is_string()) {
            go = Lookup(r->get<std::string>(), error);
            if (!go) return nullptr;
        } else {
            error = "a reference needs \"ref\" or \"template\"";
            return nullptr;
        }
        if (auto p = j.find("path"); p != j.end()) {
            Transform* t = p->is_string() ? go->transform()->Find(p->get<std::string>()) : nullptr;
            if (!t) {
                error = "'" + go->name() + "' has no child '" + (p->is_string() ? p->get<std::string>() : "?") + "'";
                return nullptr;
            }
            go = t->gameObject();
        }
        if (auto c = j.find("component"); c != j.end()) {
            std::string type = c->is_string() ? c->get<std::string>() : "";
            // Transform and GameObject are answered here, before the lookup by component name; a
            // game object is not a component, so that lookup could not return it.
            if (type == "Transform") return go->transform();
            if (type == "GameObject") return go;
            Component* comp = go->GetComponentByName(type);
            if (!comp) {
                error = "'" + go->name() + "' has no component '" + type + "'";
                return nullptr;
            }
            return comp;
        }
        return go;
    }

    Json EncodeRef(const Object* object) override { return object ? Json(object->name()) : Json(nullptr); }

private:
    GameObject* Lookup(const std::string& id, std::string& error) {
        auto it = ids->find(id);
        if (it == ids->end()) {
            error = "reference to unknown object '" + id + "'";
            return nullptr;
        }
        return it->second;
    }
};

// ---- references while cloning ----

class CloneContext : public FieldContext {
public:
    // The map Clone is given by its caller; it must hold the complete set of copies before
    // references are resolved.
    std::unordered_map<const Object*, Object*>* map = nullptr;

    // Redirects references that stay inside the copied hierarchy and leaves the others alone. If a
    // door's script points at the door's own hinge, the copy points at the copied hinge; if it
    // points at a player outside the door, the copy points at the same player.
    Object* ResolveRef(const Json& j, std::string& error) override {
        if (j.is_null()) return nullptr;
        if (!j.is_object() || !j.contains("#")) {
            error = "bad clone reference";
            return nullptr;
        }
        Object* original = ObjectRegistry::FromInstanceID(j["#"].get<uint64_t>());
        // The id no longer belongs to a live object, so the copy gets null and no error is raised.
        if (!original) return nullptr;
        auto it = map->find(original);
        return it != map->end() ? it->second : original;
    }
    // The instance id identifies the exact object, which a name could not do, since several
    // objects may share one.
    Json EncodeRef(const Object* object) override {
        if (!object) return nullptr;
        return Json{{"#", object->GetInstanceID()}};
    }
    bool cloning() const override { return true; }
};

// ---- dumps ----

class DumpContext : public FieldContext {
public:
    Object* ResolveRef(const Json&, std::string& error) override {
        error = "dumps are not read";
        return nullptr;
    }
    Json EncodeRef(const Object* object) override {
        if (!object) return nullptr;
        // A component is shown with its owner, as in "Door:Transform"; another kind of object is
        // shown by its name alone.
        if (auto* c = dynamic_cast<const Component*>(object))
            return c->gameObject()->name() + ":" + TypeRegistry::NameOf(*c);
        return object->name();
    }
};

// One object of the document, taken out of its nesting. `json` points into the document, so the
// document must stay alive and unchanged while entries are in use. `object` is null until Build's
// first pass fills it.
struct Entry {
    const Json* json;
    std::string id;
    std::string parentId;
    std::string parentPath;  // a part inside the parent (a template copy's child) that is the real parent
    GameObject* object = nullptr;
};

// A string member of an entry; false with `error` set when it is there but not a string.
bool OptionalString(const Json& e, const char* key, std::string& out, bool& present, std::string& error) {
    // `present` tells a missing key from an empty string: a missing key returns true with
    // `present` false and `out` untouched.
    present = false;
    auto it = e.find(key);
    if (it == e.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    present = true;
    return true;
}

// Lists the entries depth first; `depth` counts the "children" lists around `list`.
bool Flatten(const Json& list, const std::string& parentId, int depth, std::vector<Entry>& out, std::string& error) {
    if (!list.is_array()) {
        error = parentId.empty() ? "\"objects\" must be an array" : "object '" + parentId + "': \"children\" must be an array";
        return false;
    }
    // Bounds this function's own recursion. It counts lists, not real levels, because "parent" can
    // move an entry elsewhere; Build works out levels from the parent ids afterwards.
    if (depth > ObjectBuilder::kMaxDepth) {
        error = "object '" + parentId + "': children nested deeper than " + std::to_string(ObjectBuilder::kMaxDepth) + " levels";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        if (!e.is_object()) {
            error = "object #" + std::to_string(out.size()) + " is not a JSON object";
            return false;
        }
        Entry entry;
        entry.json = &e;
        std::string id, name, templateName, why;
        bool hasId = false, hasName = false, hasTemplate = false;
        // The position in depth-first order, counted from 0 over the whole document: the third
        // entry is "#2" however deeply it is nested.
        std::string fallback = "#" + std::to_string(out.size());
        // The keys are read in this order so that a bad "name" or "template" can still be reported
        // under the entry's id.
        if (!OptionalString(e, "id", id, hasId, why) || !OptionalString(e, "name", name, hasName, why) ||
            !OptionalString(e, "template", templateName, hasTemplate, why)) {
            error = "object '" + (hasId ? id : fallback) + "': " + why;
            return false;
        }
        // The id falls back to the name, then to the template's name, then to the position. Build
        // refuses duplicate ids, so two entries that copy the same template need an id or a name
        // to tell them apart.
        entry.id = hasId ? id : hasName ? name : hasTemplate ? templateName : fallback;
        entry.parentId = parentId;
        // An explicit "parent" wins over the nesting. An empty string here makes the entry a root
        // even inside a "children" list.
        if (auto p = e.find("parent"); p != e.end()) {
            if (!p->is_string()) {
                error = "object '" + entry.id + "': \"parent\" must be an id";
                return false;
            }
            entry.parentId = p->get<std::string>();
        }
        if (auto p = e.find("parentPath"); p != e.end()) {
            if (!p->is_string()) {
                error = "object '" + entry.id + "': \"parentPath\" must be a path";
                return false;
            }
            if (entry.parentId.empty()) {
                error = "object '" + entry.id + "': \"parentPath\" needs a parent";
                return false;
            }
            entry.parentPath = p->get<std::string>();
        }
        // Added before its children, so `out.size()` numbers the entries in reading order.
        out.push_back(entry);
        if (auto c = e.find("children"); c != e.end()) {
            if (!Flatten(*c, entry.id, depth + 1, out, error)) return false;
        }
    }
    return true;
}

// Levels of objects in the hierarchy below `root`, itself included (no recursion: the depth
// is what is being checked).
int HeightOf(Transform* root) {
    // Build calls this before it links the entries, so it measures just what an object brings
    // itself: 1 for a plain object, 3 for a template copy with a child and a grandchild.
    int height = 0;
    std::vector<std::pair<Transform*, int>> stack{{root, 1}};
    while (!stack.empty()) {
        auto [t, level] = stack.back();
        stack.pop_back();
        height = std::max(height, level);
        for (Transform* child : t->children()) stack.emplace_back(child, level + 1);
    }
    return height;
}

// Build refuses an entry with a key outside this list, so a key newly read by Flatten or Build
// must be added here too.
const char* const kEntryKeys[] = {"id",       "name",     "parent", "parentPath", "active",     "tag",       "layer",
                                  "position", "rotation", "scale",  "template",   "components", "overrides", "children"};

bool IsEntryKey(const std::string& k) {
    for (const char* e : kEntryKeys)
        if (k == e) return true;
    return false;
}

// Fields runs first, so that the visitor has met the component's field names before it is asked
// which keys are left over. `ignore` lists keys that address the component rather than set a
// field. On failure, values already read stay in the component; Build then discards the objects.
bool ReadComponentFields(Component* c, const Json& j, FieldContext& ctx, std::string& error,
                         std::initializer_list<const char*> ignore) {
    FieldVisitor v(j, ctx);
    c->Fields(v);
    if (v.failed()) {
        error = v.error();
        return false;
    }
    auto unknown = v.UnknownKeys(ignore);
    if (!unknown.empty()) {
        error = "unknown field '" + unknown.front() + "'";
        return false;
    }
    return true;
}

}  // namespace

bool ObjectBuilder::Build(const Json& document, const std::string& file, ObjectSpace space,
                          std::vector<GameObject*>& roots, std::string& error) {
    // Holds just the objects that have no parent yet. An object is added as soon as it exists and
    // taken out when it is linked, because from then on it is reached through its parent.
    std::vector<GameObject*> created;  // roots made so far, for clean-up
    // Returns false so that a caller can report, clean up and leave in one statement.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": " + (where.empty() ? "" : where + ": ") + what;
        Discard(created);
        roots.clear();
        return false;
    };
    if (!document.is_object()) return fail("", "the document must be a JSON object");
    auto objects = document.find("objects");
    if (objects == document.end()) return fail("", "no \"objects\" list");

    std::vector<Entry> entries;
    std::string flattenError;
    if (!Flatten(*objects, "", 0, entries, flattenError)) return fail("", flattenError);

    std::unordered_map<std::string, GameObject*> ids;
    // 1. objects (template copies included) and their names
    for (Entry& e : entries) {
        const Json& j = *e.json;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!IsEntryKey(it.key())) return fail("object '" + e.id + "'", "unknown key '" + it.key() + "'");
        // Both `ids` and `indexOf` are keyed by id; a second entry with the same id would replace
        // the first and take over its children and references.
        if (ids.count(e.id)) return fail("object '" + e.id + "'", "duplicate id");
        // Flatten has checked that these are strings.
        std::string name = j.contains("name") ? j["name"].get<std::string>() : e.id;
        if (auto t = j.find("template"); t != j.end()) {
            std::string why;
            GameObject* tmpl = Resources::LoadTemplate(t->get<std::string>(), why);
            if (!tmpl) return fail("object '" + e.id + "'", why);
            std::unordered_map<const Object*, Object*> map;
            // The entry gets its own copy, so poses, components and overrides set below do not
            // alter the loaded template. The map is not needed after the call.
            e.object = Clone(tmpl, ObjectSpace::Staging, map);
            // Name and id can differ: an entry with id "door1" and no name, copying a template
            // named "Door", becomes an object named "Door" that references still find as "door1".
            if (!j.contains("name")) name = tmpl->name();
        } else {
            e.object = new GameObject(name, ObjectSpace::Staging);
        }
        e.object->SetName(name);
        created.push_back(e.object);
        ids[e.id] = e.object;
    }
    // 2. hierarchy, once it is known to have no loop and to fit the depth limit (deep
    // hierarchies would overflow the stack of everything that walks them)
    std::unordered_map<std::string, size_t> indexOf;
    for (size_t i = 0; i < entries.size(); ++i) indexOf[entries[i].id] = i;
    std::vector<int> level(entries.size(), 0);  // 1 for a root; 0 not known yet; -1 being worked out
    for (size_t i = 0; i < entries.size(); ++i) {
        // Walks up the parent ids until a root or an entry with a known level, then numbers the
        // chain on the way back. If C, B and A are listed in that order, with C under B and B
        // under A, the first walk collects C, B, A and gives A 1, B 2 and C 3; the later walks for
        // B and A stop at once.
        std::vector<size_t> chain;
        size_t k = i;
        int base = 0;
        while (level[k] <= 0) {
            // A -1 can only come from the present walk, since a finished walk leaves positive
            // levels on its whole chain. Meeting one means the entry is its own ancestor.
            if (level[k] < 0) return fail("object '" + entries[k].id + "'", "parent '" + entries[k].parentId + "' makes a loop");
            level[k] = -1;
            chain.push_back(k);
            if (chain.size() > static_cast<size_t>(kMaxDepth))
                return fail("object '" + entries[i].id + "'", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            if (entries[k].parentId.empty()) break;
            auto it = indexOf.find(entries[k].parentId);
            if (it == indexOf.end())
                return fail("object '" + entries[k].id + "'", "parent '" + entries[k].parentId + "' does not exist");
            k = it->second;
        }
        // When the walk ended at a root, that root is still marked -1, so `base` stays 0 and the
        // root becomes 1.
        if (level[k] > 0) base = level[k];
        // The chain runs from child to ancestor, so it is numbered backwards. The check below then
        // adds the object's own height, less one for the level both counts share: a copy of height
        // 3 at level 98 reaches 98 + 3 - 1 = 100 and passes, one of height 4 reaches 101 and is
        // refused.
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) level[*c] = ++base;
        // A template copy brings its own levels.
        if (level[i] + HeightOf(entries[i].object->transform()) - 1 > kMaxDepth)
            return fail("object '" + entries[i].id + "'", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    for (Entry& e : entries) {
        if (e.parentId.empty()) continue;
        Transform* parent = ids[e.parentId]->transform();
        if (!e.parentPath.empty()) {
            parent = parent->Find(e.parentPath);
            if (!parent) return fail("object '" + e.id + "'", "parent '" + e.parentId + "' has no part '" + e.parentPath + "'");
        }
        // False keeps the local pose, in line with the pose keys of an entry, which are read as
        // local values below.
        e.object->transform()->SetParent(parent, false);
        std::erase(created, e.object);
    }
    // 3. pose, flags and components
    FileContext ctx;
    ctx.ids = &ids;
    // A component whose fields wait for the last pass. `json` points into the document, and
    // `where` is made now because the entry's id is no longer at hand when an error turns up.
    struct Pending {
        Component* component;
        const Json* json;
        std::string where;
        bool isOverride;
    };
    std::vector<Pending> pending;
    for (Entry& e : entries) {
        const Json& j = *e.json;
        GameObject* go = e.object;
        std::string where = "object '" + e.id + "'";
        {
            Transform* t = go->transform();
            FieldVisitor v(j, ctx);
            // The six values start from what the object has now, which for a template copy is the
            // template's own setting, and are written back after reading.
            Vector3 position = t->localPosition();
            Quaternion rotation = t->localRotation();
            Vector3 scale = t->localScale();
            bool active = go->activeSelf();
            std::string tag = go->tag();
            int layer = go->layer();
            v("position", position)("rotation", rotation)("scale", scale)("active", active)("tag", tag)("layer", layer);
            if (v.failed()) return fail(where, v.error());
            t->SetLocalPosition(position);
            t->SetLocalRotation(rotation);
            t->SetLocalScale(scale);
            go->SetActive(active);
            go->SetTag(tag);
            go->SetLayer(layer);
        }
        if (auto comps = j.find("components"); comps != j.end()) {
            if (!comps->is_array()) return fail(where, "\"components\" must be an array");
            for (const Json& cj : *comps) {
                if (!cj.is_object()) return fail(where, "a component must be an object");
                auto typeIt = cj.find("type");
                if (typeIt == cj.end() || (typeIt->is_string() && typeIt->get<std::string>().empty()))
                    return fail(where, "a component without \"type\"");
                if (!typeIt->is_string()) return fail(where, "a component's \"type\" must be a string");
                std::string type = typeIt->get<std::string>();
                Component* c = nullptr;
                // A game object already has its transform, so this entry sets fields on that one
                // instead of creating a second.
                if (type == "Transform") {
                    c = go->transform();
                } else {
                    const TypeInfo* info = TypeRegistry::Find(type);
                    if (!info || !info->isComponent || !info->create)
                        return fail(where, "unknown component type '" + type + "'");
                    // The static cast relies on the isComponent test just above.
                    c = static_cast<Component*>(info->create());
                    // Attached right away, so that overrides in this entry and references from
                    // other entries can find the component before its fields are read.
                    go->AttachComponent(c);
                }
                pending.push_back({c, &cj, where + ", component '" + type + "'", false});
            }
        }
        if (auto overrides = j.find("overrides"); overrides != j.end()) {
            if (!overrides->is_array()) return fail(where, "\"overrides\" must be an array");
            for (const Json& oj : *overrides) {
                if (!oj.is_object()) return fail(where, "an override must be an object");
                GameObject* target = go;
                if (auto p = oj.find("path"); p != oj.end()) {
                    Transform* t = p->is_string() ? go->transform()->Find(p->get<std::string>()) : nullptr;
                    if (!t) return fail(where, "override path '" + (p->is_string() ? p->get<std::string>() : "?") + "' not found");
                    target = t->gameObject();
                }
                // {"path": ..., "active": false}: a template's part shown or hidden, no component.
                if (!oj.contains("component") && oj.contains("active")) {
                    for (auto it = oj.begin(); it != oj.end(); ++it)
                        if (it.key() != "path" && it.key() != "active")
                            return fail(where, "override: unknown key '" + it.key() + "' beside \"active\"");
                    if (!oj["active"].is_boolean()) return fail(where, "override: \"active\" must be true or false");
                    // Applied at once: a flag refers to no other object, so it need not wait for
                    // the last pass.
                    target->SetActive(oj["active"].get<bool>());
                    continue;
                }
                // An override that names a component comes here even if it also has "active",
                // which is then read as a field of that component.
                auto typeIt = oj.find("component");
                if (typeIt != oj.end() && !typeIt->is_string()) return fail(where, "an override's \"component\" must be a string");
                std::string type = typeIt != oj.end() ? typeIt->get<std::string>() : "";
                Component* c = type == "Transform" ? target->transform() : target->GetComponentByName(type);
                if (!c) return fail(where, "override: '" + target->name() + "' has no component '" + type + "'");
                // Queued behind the entry's own "components", so where both set the same field of
                // one component, the override is read last and wins.
                pending.push_back({c, &oj, where + ", override of '" + type + "'", true});
            }
        }
    }
    // 4. fields, once every object exists so references resolve
    for (const Pending& p : pending) {
        std::string fieldError;
        bool ok = false;
        if (p.isOverride) {
            ok = ReadComponentFields(p.component, *p.json, ctx, fieldError, {"component", "path"});
        } else {
            // "type" names the component's class here, never a field of it: a field called
            // "type" is set through an override of the same object.
            Json fields = *p.json;
            // Removed from a copy, because the document is const and would otherwise report "type"
            // as an unknown field.
            fields.erase("type");
            ok = ReadComponentFields(p.component, fields, ctx, fieldError, {});
        }
        if (!ok) return fail(p.where, fieldError);
    }
    // Filled at the very end, in document order, from the objects that were left without a parent.
    roots.clear();
    for (Entry& e : entries)
        if (!e.object->transform()->parent()) roots.push_back(e.object);
    if (space != ObjectSpace::Staging)
        for (GameObject* r : roots) r->SetSpace(space);
    return true;
}

// Works in two passes: first it creates the objects and components and records them in `map`, then
// it copies field values. With a single pass, a reference to a part not yet copied would miss the
// map and stay on the original.
GameObject* ObjectBuilder::Clone(const GameObject* original, ObjectSpace space,
                                 std::unordered_map<const Object*, Object*>& map) {
    std::vector<std::pair<const Component*, Component*>> pairs;
    // A std::function because the lambda calls itself for the children. A parent is made before
    // its children, which keep their order.
    std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src, Transform* parent) {
        auto* dst = new GameObject(src->name(), ObjectSpace::Staging);
        dst->SetTag(src->tag());
        dst->SetLayer(src->layer());
        dst->SetActive(src->activeSelf());
        if (parent) dst->transform()->SetParent(parent, false);
        // The object, its transform and its other copied components get separate map entries, as a
        // field may refer to any of them.
        map[src] = dst;
        map[src->transform()] = dst->transform();
        pairs.emplace_back(src->transform(), dst->transform());
        for (Component* c : src->components()) {
            // The new game object came with its own transform, which has just been mapped and
            // queued for its fields.
            if (c == src->transform()) continue;
            const TypeInfo* info = TypeRegistry::Find(typeid(*c));
            // A skipped component gets no map entry, so a reference to it from inside the
            // hierarchy still leads to the original component.
            if (!info || !info->create) {
                Debug::LogError("Instantiate: component type '" + TypeRegistry::NameOf(*c) +
                                "' is not registered and was not copied");
                continue;
            }
            auto* cc = static_cast<Component*>(info->create());
            dst->AttachComponent(cc);
            map[c] = cc;
            pairs.emplace_back(c, cc);
        }
        for (Transform* child : src->transform()->children()) copy(child->gameObject(), dst->transform());
        return dst;
    };
    GameObject* root = copy(original, nullptr);
    CloneContext ctx;
    ctx.map = &map;
    for (auto& [src, dst] : pairs) {
        Json j = Json::object();
        FieldVisitor writer(&j, ctx);
        // Fields serves both directions and is therefore not const; with the writing visitor it
        // puts the source's values into `j`, which the reader below feeds to the copy.
        const_cast<Component*>(src)->Fields(writer);
        // From a const document: a plain Json& would pick the writing constructor.
        FieldVisitor reader(std::as_const(j), ctx);
        dst->Fields(reader);
        // A failure is logged and copying goes on with the next component, so the caller gets a
        // copy even then.
        if (reader.failed())
            Debug::LogError("Instantiate: copying '" + TypeRegistry::NameOf(*src) + "' failed: " + reader.error());
    }
    if (space != ObjectSpace::Staging) root->SetSpace(space);
    return root;
}

void ObjectBuilder::Discard(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots)
        if (Ref<GameObject>(r)) ObjectRegistry::DestroyNow(r);
}

// Calls itself for the children. References come out as names through DumpContext, so the result
// is for reading, not for Build.
Json ObjectBuilder::Dump(const GameObject* object) {
    DumpContext ctx;
    Json out = Json::object();
    out["name"] = object->name();
    out["active"] = object->activeSelf();
    out["tag"] = object->tag();
    Json comps = Json::array();
    for (Component* c : object->components()) {
        Json j = Json::object();
        j["type"] = TypeRegistry::NameOf(*c);
        FieldVisitor writer(&j, ctx);
        c->Fields(writer);
        comps.push_back(std::move(j));
    }
    out["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* t : object->transform()->children()) children.push_back(Dump(t->gameObject()));
    // An object without children gets no "children" key at all.
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

// ---- Instantiate ----

Object* Object::InstantiateObject(const Object* original, const Vector3* position, const Quaternion* rotation,
                                  Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    // Given a component, the whole game object that owns it is copied, children included.
    const GameObject* source = dynamic_cast<const GameObject*>(original);
    if (!source) {
        if (auto* c = dynamic_cast<const Component*>(original)) source = c->gameObject();
    }
    if (!source) {
        Debug::LogError("Instantiate: only game objects and components can be copied");
        return nullptr;
    }
    std::unordered_map<const Object*, Object*> map;
    GameObject* copy = ObjectBuilder::Clone(source, ObjectSpace::Staging, map);
    copy->SetName(source->name() + "(Clone)");
    // Pose first, then the parent: the copy wakes when it joins the scene and should wake
    // where it belongs.
    Transform* t = copy->transform();
    const Transform* st = source->transform();
    // False only when there is a parent, no position or rotation is given and the caller does not
    // want the world pose kept. The copy then keeps the source's local values relative to the new
    // parent.
    bool keepWorld = worldPositionStays || position || rotation || !parent;
    if (keepWorld) {
        // The copy has no parent yet, so world and local values are the same for it. A missing
        // position or rotation is taken from the source's world pose.
        t->SetPosition(position ? *position : st->position());
        t->SetRotation(rotation ? *rotation : st->rotation());
        // The source's total scale becomes the local one: a source with scale 2 under a parent
        // with scale 3 gives a copy with scale 6, the same size without that parent.
        t->SetLocalScale(st->lossyScale());
    }
    if (parent) t->SetParent(parent, keepWorld);
    else copy->SetSpace(SceneManager::creationSpace());
    // Returns the counterpart of what was passed in: a component gives the matching component on
    // the copy. If that component's type could not be copied, it has no map entry and the copied
    // game object is returned instead.
    auto it = map.find(original);
    return it != map.end() ? it->second : copy;
}

}  // namespace engine
