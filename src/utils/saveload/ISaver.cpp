/*
 * Turns records into JSON text and back for the ISaver templates, which pass a record as a void
 * pointer along with a function that visits its fields. That one function serves both directions;
 * how the visitor is constructed decides between writing and reading.
 */
#include "utils/saveload/ISaver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Debug.h"

namespace Vesk::Utils::SaveLoad::detail {

namespace {

// Saved records are plain values: references to scene objects cannot be stored.
class RecordContext : public engine::FieldContext {
public:
    engine::Object* ResolveRef(const engine::Json& j, std::string& error) override {
        if (!j.is_null()) error = "saved settings cannot refer to objects";
        return nullptr;
    }
    engine::Json EncodeRef(const engine::Object*) override { return nullptr; }
};

}  // namespace

// The demangled name is a malloc buffer, hence std::free; if demangling fails, the raw name is
// returned.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string WriteRecord(void* record, void (*fields)(void*, engine::FieldVisitor&)) {
    RecordContext context;
    engine::Json out = engine::Json::object();
    engine::FieldVisitor v(&out, context);
    fields(record, v);
    return out.dump();
}

bool ReadRecord(std::string_view key, const std::string& text, void* record,
                void (*fields)(void*, engine::FieldVisitor&)) {
    // With exceptions turned off, bad text gives a discarded value, tested below.
    engine::Json in = engine::Json::parse(text, nullptr, false);
    std::string problem;
    if (in.is_discarded() || !in.is_object()) {
        problem = "not a JSON object";
    } else {
        RecordContext context;
        engine::FieldVisitor v(in, context);
        // Some fields may be set before a problem shows, so on false the record must be dropped;
        // ISaver::Load reads into a temporary for this.
        fields(record, v);
        problem = v.error();
    }
    if (problem.empty()) return true;
    engine::Debug::LogError("Saved settings under '" + std::string(key) + "' cannot be read (" + problem +
                            "); the current values stay");
    return false;
}

}  // namespace Vesk::Utils::SaveLoad::detail
