// The voice lines (and footstep clips) are made at build time into a folder of the build;
// every run searches it after the asset folder, so "Voice/<clip>" loads like any resource.
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace {

#ifdef DEADLINE_GENERATED_RESOURCES
const bool s_generatedResources = [] {
    engine::Engine::OnRunReset([] { engine::Resources::AddSearchPath(DEADLINE_GENERATED_RESOURCES); });
    return true;
}();
#endif

}  // namespace
