/*
 * Finds assets and templates by name, builds them from files on first request and answers later
 * requests from a shared state. LoadByType sends GameObject requests to LoadTemplate, and takes
 * other types from the cache, then from files under the roots in order, then from a registered
 * builtin. Files go through a registered loader, or through LoadDataAsset when the type has none.
 * Failed names are remembered until Reset, so a missing asset costs one search and one log line.
 * Loads can nest, because an asset may refer to a template whose objects need further assets, and
 * the loading lists stop such circles.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/TypeRegistry.h"

#ifndef DEADLINE_ASSET_DIR
// A relative default resolves against the working directory, so a program started elsewhere needs
// the build to define this or a call to SetAssetRoot.
#define DEADLINE_ASSET_DIR "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

struct LoaderEntry {
    std::type_index type;
    std::vector<std::string> extensions;
    Resources::Loader load;
};

struct ResourceState {
    std::string root = DEADLINE_ASSET_DIR;
    std::vector<std::string> searchPaths;
    std::map<std::pair<std::string, std::string>, Ref<Object>> cache;  // (type, name)
    std::map<std::string, Ref<GameObject>> templates;
    // Holds (type key, name) for assets and ("template", name) for templates.
    std::set<std::pair<std::string, std::string>> failed;  // reported once each
    std::map<std::string, std::string> templateFaults;     // why each failed template failed
    std::vector<std::string> loadingTemplates;             // templates being built, outermost first
    // Kept apart from `failed` because the LoadTemplate overload with an `error` parameter records
    // a failure without logging it.
    std::set<std::string> reported;                        // failed templates already in the log
    std::set<std::pair<std::string, std::string>> loading; // data assets being read
    std::vector<LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, Resources::Builtin> builtins;
    std::vector<Ref<Object>> adopted;  // code-made assets without a name in the cache
};

// Built on first use, so loaders and builtins can be registered from static initialisers in other
// sources without depending on their order.
ResourceState& S() {
    static ResourceState s;
    return s;
}

// Names from data files stay inside the asset folders: relative, without "..".
bool IsSafeName(const std::string& name) {
    // An embedded NUL would cut the path short at the system call, so the file opened would differ
    // from the name checked here.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path p(name);
    // Joining a rooted path onto a folder with `/` discards the folder. On Windows "/x" is rooted
    // without being absolute, hence the separate tests.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "props/Wagon" and "a..b" pass, "props/../x" does not.
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

// The order is the priority: LoadByType stops at the first root that yields the asset or a fault.
std::vector<fs::path> Roots() {
    std::vector<fs::path> roots{fs::path(S().root) / "resources"};
#ifdef DEADLINE_GENERATED_RESOURCES
    // Clips made at build time (voice lines, footsteps, effects) load like authored ones.
    roots.emplace_back(DEADLINE_GENERATED_RESOURCES);
#endif
    for (const std::string& p : S().searchPaths) roots.emplace_back(p);
    return roots;
}

// Null is a normal answer: it tells the callers to treat the type as a JSON data asset.
const LoaderEntry* LoaderFor(const std::type_info& type) {
    for (const LoaderEntry& l : S().loaders)
        if (l.type == std::type_index(type)) return &l;
    // A loader for a derived type serves a request for its base (Object, Asset).
    return nullptr;
}

bool ReadJsonFile(const fs::path& path, Json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    out = Json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        error = path.string() + ": not valid JSON";
        return false;
    }
    return true;
}

class AssetContext : public FieldContext {
public:
    Object* ResolveRef(const Json& j, std::string& error) override {
        // A JSON null is a valid empty reference, so `error` stays untouched and the asset still
        // loads.
        if (j.is_null()) return nullptr;
        if (j.is_object() && j.contains("template") && j["template"].is_string())
            return Resources::LoadTemplate(j["template"].get<std::string>(), error);
        error = "assets can refer to templates and other assets only";
        return nullptr;
    }
    Json EncodeRef(const Object* o) override { return o ? Json(o->name()) : Json(nullptr); }
};

// Returns an asset the caller must keep, or null with `error` set. The object is deleted here if
// its fields do not read cleanly, so a half-filled asset never gets out.
Object* LoadDataAsset(const fs::path& path, const std::string& name, const std::type_info& wanted, std::string& error) {
    Json doc;
    if (!ReadJsonFile(path, doc, error)) return nullptr;
    if (!doc.is_object()) {
        error = path.string() + ": an asset must be a JSON object";
        return nullptr;
    }
    const TypeInfo* info = nullptr;
    // The file's own type name wins over the requested type, so a request for a base type can
    // produce a derived asset. A name the registry does not know fails instead of falling back to
    // `wanted`.
    if (auto t = doc.find("type"); t != doc.end() && t->is_string()) info = TypeRegistry::Find(t->get<std::string>());
    else info = TypeRegistry::Find(wanted);
    if (!info || !info->isAsset || !info->create) {
        auto t = doc.find("type");
        error = path.string() + ": unknown asset type '" + (t != doc.end() && t->is_string() ? t->get<std::string>() : "?") + "'";
        return nullptr;
    }
    // The cast relies on the isAsset test above.
    auto* asset = static_cast<Asset*>(info->create());
    asset->SetName(name);
    AssetContext ctx;
    // From a const document: a plain Json& would pick the writing constructor.
    FieldVisitor v(std::as_const(doc), ctx);
    asset->Fields(v);
    std::string problem = v.error();
    if (problem.empty()) {
        // A misspelt field fails the whole asset instead of leaving a default in place unnoticed.
        // "type" is excused because it is read here, not by Fields.
        auto unknown = v.UnknownKeys({"type"});
        if (!unknown.empty()) problem = "unknown field '" + unknown.front() + "'";
    }
    if (!problem.empty()) {
        error = path.string() + ": " + problem;
        delete asset;
        return nullptr;
    }
    // Runs only after every check has passed, so OnLoaded can count on the fields having been
    // read.
    asset->OnLoaded();
    return asset;
}

// A string key leaves room for the empty type used by Add, and for "template" in the failed set.
std::string TypeKey(const std::type_info& t) { return std::type_index(t).name(); }

}  // namespace

Object* Resources::LoadByType(std::string_view nameView, const std::type_info& type) {
    ResourceState& s = S();
    std::string name(nameView);
    if (type == typeid(GameObject)) return LoadTemplate(name);
    auto key = std::make_pair(TypeKey(type), name);
    // An entry whose object has since been destroyed is dropped, and the asset is loaded again.
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        if (it->second) return it->second.get();
        s.cache.erase(it);
    }
    // Code-made assets are kept under the empty type.
    if (auto it = s.cache.find({"", name}); it != s.cache.end() && it->second) return it->second.get();
    // Tested after the cache, so an asset passed to Add becomes available even if its name failed
    // earlier.
    if (s.failed.count(key)) return nullptr;
    if (!IsSafeName(name)) {
        s.failed.insert(key);
        Debug::LogError("Resources: '" + name + "' is not a resource name");
        return nullptr;
    }
    // An asset that refers to itself (through a template) would load forever.
    if (s.loading.count(key)) return nullptr;

    std::string error;
    Object* loaded = nullptr;
    const LoaderEntry* loader = LoaderFor(type);
    // Marks the name for the length of the file search. A nested request for it returns null
    // without being recorded as a failure.
    s.loading.insert(key);
    for (const fs::path& root : Roots()) {
        if (loader) {
            for (const std::string& ext : loader->extensions) {
                fs::path p = root / (name + ext);
                std::error_code ec;
                if (fs::is_regular_file(p, ec)) {
                    loaded = loader->load(p.string(), error);
                    break;
                }
            }
        } else {
            fs::path p = root / (name + ".json");
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) loaded = LoadDataAsset(p, name, type, error);
        }
        // A file that exists but is broken ends the search, so a file of the same name in a later
        // root cannot hide the fault.
        if (loaded || !error.empty()) break;
    }
    s.loading.erase(key);
    if (loaded) {
        loaded->SetName(name);
        s.cache[key] = Ref<Object>(loaded);
        return loaded;
    }
    // Not cached: the maker owns what it makes and may remake it for a new run.
    if (error.empty())
        if (auto b = s.builtins.find({std::type_index(type), name}); b != s.builtins.end())
            if (Object* made = b->second()) return made;
    s.failed.insert(key);
    Debug::LogError(error.empty() ? "Resources: no asset named '" + name + "'" : "Resources: " + error);
    return nullptr;
}

std::vector<Object*> Resources::LoadAllByType(std::string_view folder, const std::type_info& type) {
    // The set sorts the names and merges duplicates: "ui/click" found in two roots is loaded once,
    // from the first.
    std::set<std::string> names;
    const LoaderEntry* loader = LoaderFor(type);
    for (const fs::path& root : Roots()) {
        fs::path dir = root / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& f : fs::directory_iterator(dir, ec)) {
            std::string ext = f.path().extension().string();
            bool fits = loader ? std::find(loader->extensions.begin(), loader->extensions.end(), ext) != loader->extensions.end()
                               : ext == ".json";
            // The generic form uses forward slashes on every platform, so the cache key equals the
            // one from a direct Load("ui/click").
            if (fits) names.insert((fs::path(std::string(folder)) / f.path().stem()).generic_string());
        }
    }
    std::vector<Object*> out;
    for (const std::string& n : names)
        if (Object* o = LoadByType(n, type)) out.push_back(o);
    return out;
}

GameObject* Resources::LoadTemplate(std::string_view name) {
    std::string error;
    GameObject* t = LoadTemplate(name, error);
    // A template that failed before was reported then.
    if (!t && !S().reported.count(std::string(name))) {
        S().reported.insert(std::string(name));
        Debug::LogError("Cannot load template: " + error);
    }
    return t;
}

// Leaves the reason in `error` on failure and logs nothing. Unlike assets, templates are looked up
// under the asset root alone, not in the search paths.
GameObject* Resources::LoadTemplate(std::string_view nameView, std::string& error) {
    ResourceState& s = S();
    std::string name(nameView);
    error.clear();
    if (auto it = s.templates.find(name); it != s.templates.end() && it->second) return it->second.get();
    // Each later caller gets the stored reason, so a second scene placing a broken template can
    // still say what is wrong.
    if (s.failed.count({"template", name})) {
        error = s.templateFaults[name];
        return nullptr;
    }
    if (std::find(s.loadingTemplates.begin(), s.loadingTemplates.end(), name) != s.loadingTemplates.end()) {
        // Not remembered as failed: the outer load fails with this and is remembered itself.
        std::string chain;
        // The chain starts at the repeated name: with X, A and B loading, and B placing A, it
        // reads 'A' > 'B' > 'A' and leaves out X.
        auto from = std::find(s.loadingTemplates.begin(), s.loadingTemplates.end(), name);
        for (auto it = from; it != s.loadingTemplates.end(); ++it) chain += "'" + *it + "' > ";
        error = "template '" + name + "' places itself (" + chain + "'" + name + "')";
        return nullptr;
    }
    fs::path path = fs::path(s.root) / "templates" / (name + ".json");
    Json doc;
    std::vector<GameObject*> roots;
    if (!IsSafeName(name)) {
        error = "'" + name + "' is not a template name";
    } else {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            error = "no template named '" + name + "'";
        } else if (ReadJsonFile(path, doc, error)) {
            // Build may call back into this method for placed templates, so the name must be on
            // the stack for exactly that call.
            s.loadingTemplates.push_back(name);
            bool built = ObjectBuilder::Build(doc, path.string(), ObjectSpace::Template, roots, error);
            s.loadingTemplates.pop_back();
            if (built && roots.empty()) error = path.string() + ": the template has no objects";
        }
    }
    if (!error.empty() || roots.empty()) {
        // A failed build can leave some roots behind; they are discarded before the failure is
        // recorded.
        ObjectBuilder::Discard(roots);
        s.failed.insert({"template", name});
        s.templateFaults[name] = error;
        return nullptr;
    }
    // A template file holds one root; any further roots are extra templates under their names.
    // A template in a folder ("props/Wagon") is named after its file alone.
    GameObject* root = roots.front();
    root->SetName(fs::path(name).filename().string());
    // The key keeps the folder although the object's name drops it, so "props/Wagon" and
    // "toys/Wagon" stay separate entries.
    s.templates[name] = root;
    return root;
}

GameObject* Resources::CreateTemplate(std::string name) {
    auto* root = new GameObject(name, ObjectSpace::Template);
    // Replaces any entry of that name, and works for a name that failed before, since LoadTemplate
    // looks here first.
    S().templates[name] = root;
    return root;
}

void Resources::Add(std::string name, Object* asset) {
    if (!asset) return;
    asset->SetName(name);
    // The empty type makes the asset answer requests of any type but GameObject; Load<T> then
    // casts and gives null on a mismatch.
    S().cache[{"", name}] = Ref<Object>(asset);
}

void Resources::Adopt(Object* asset) {
    if (!asset) return;
    auto& adopted = S().adopted;
    // Drop references to assets that are already gone so the list stays short.
    if (adopted.size() > 64 && adopted.size() % 64 == 0) std::erase_if(adopted, [](const Ref<Object>& r) { return !r; });
    adopted.emplace_back(asset);
}

void Resources::RegisterLoader(const std::type_info& type, std::vector<std::string> extensions, Loader loader) {
    S().loaders.push_back({std::type_index(type), std::move(extensions), std::move(loader)});
}

void Resources::RegisterBuiltin(const std::type_info& type, std::string name, Builtin make) {
    S().builtins[{std::type_index(type), std::move(name)}] = std::move(make);
}

void Resources::AddSearchPath(std::string folder) {
    auto& paths = S().searchPaths;
    if (std::find(paths.begin(), paths.end(), folder) == paths.end()) paths.push_back(std::move(folder));
}

const std::string& Resources::assetRoot() { return S().root; }

// Names already cached or failed keep their results under the new root until Reset.
void Resources::SetAssetRoot(std::string root) { S().root = root.empty() ? DEADLINE_ASSET_DIR : std::move(root); }

// Walks the whole cache because one asset can sit under both its type and the empty type. The
// asset itself is not freed.
void Resources::Forget(Object* asset) {
    for (auto it = S().cache.begin(); it != S().cache.end();) {
        if (it->second.get() == asset) it = S().cache.erase(it);
        else ++it;
    }
}

void Resources::Reset() {
    ResourceState& s = S();
    // Held as references: freeing one asset may free another it owns.
    std::vector<Ref<Object>> assets;
    for (auto& [key, ref] : s.cache)
        if (ref) assets.push_back(ref);
    for (auto& ref : s.adopted)
        if (ref) assets.push_back(ref);
    // Emptied before the deletes, so code run by a destructor cannot find a dying asset here or
    // disturb a loop over the cache.
    s.cache.clear();
    s.adopted.clear();
    for (Ref<Object>& a : assets)
        if (Object* o = a.get()) delete o;
    // Only the entries go; the template objects are destroyed through
    // SceneManager::DestroyEverything.
    s.templates.clear();
    s.failed.clear();
    s.templateFaults.clear();
    s.reported.clear();
    s.loadingTemplates.clear();
    s.loading.clear();
    // Search paths must be added again after a reset, while the asset root and the builtins stay.
    s.searchPaths.clear();
    // Loaders are registered once per program and stay.
}

}  // namespace engine
