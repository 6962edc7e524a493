/*
 * Runs the callbacks of behaviours and keeps the lists of who gets called. Activate puts a
 * behaviour on the lists, the Run functions walk them, and disabling, deactivating or destroying
 * takes it off. Each behaviour stores its index in every list, with -1 for absent, so leaving one
 * is just a null in its slot. Slots therefore do not shift while a list is being walked;
 * RunLateUpdate closes the gaps later, and RunStarts empties the start list.
 */
#include "platform/core/Behaviour.h"

#include <vector>

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Fields.h"
#include "platform/core/Lifecycle.h"

namespace engine {

namespace {

struct CallLists {
    std::vector<Behaviour*> starts;
    std::vector<Behaviour*> updates;
    std::vector<Behaviour*> fixed;
    std::vector<Behaviour*> late;
    std::vector<Behaviour*> gui;
    bool dirty = false;
};

CallLists& L() {
    static CallLists lists;
    return lists;
}

}  // namespace

// ---- Behaviour ----

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again must not run OnEnable or OnDisable a second time.
    if (_enabled == enabled) return;
    _enabled = enabled;
    Lifecycle::EnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::EngineAwake() { Lifecycle::Guard(this, "Awake", [this] { Awake(); }); }
void Behaviour::EngineEnable() { Lifecycle::Guard(this, "OnEnable", [this] { OnEnable(); }); }
void Behaviour::EngineDisable() { Lifecycle::Guard(this, "OnDisable", [this] { OnDisable(); }); }
void Behaviour::EngineDestroy() { Lifecycle::Guard(this, "OnDestroy", [this] { OnDestroy(); }); }

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) { return CoroutineScheduler::Start(this, std::move(routine)); }
void Behaviour::StopCoroutine(CoroutineHandle handle) { CoroutineScheduler::Stop(handle); }
void Behaviour::StopAllCoroutines() { CoroutineScheduler::StopAll(this); }

void Behaviour::Invoke(std::string_view method, float delay) { CoroutineScheduler::Invoke(this, method, delay, -1.0f); }
void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    // A rate of zero or less becomes -1, the value Invoke passes for a single call.
    CoroutineScheduler::Invoke(this, method, delay, repeatRate > 0.0f ? repeatRate : -1.0f);
}
void Behaviour::CancelInvoke() { CoroutineScheduler::CancelInvoke(this, {}); }
void Behaviour::CancelInvoke(std::string_view method) {
    // An empty name is what the overload without arguments passes to cancel everything, so here it
    // is ignored.
    if (!method.empty()) CoroutineScheduler::CancelInvoke(this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const { return CoroutineScheduler::IsInvoking(this, method); }
bool Behaviour::IsInvoking() const { return CoroutineScheduler::IsInvoking(this, {}); }

void Behaviour::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("enabled", _enabled);
}

// ---- Lifecycle ----

namespace {

void AddTo(std::vector<Behaviour*>& list, int& index, Behaviour* b) {
    // A behaviour already on the list is not added twice, or it would be called twice a frame.
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(b);
}

void RemoveFrom(std::vector<Behaviour*>& list, int& index) {
    if (index < 0) return;
    // Erasing would shift the later entries, and a pass now walking the list would miss one of
    // them.
    list[static_cast<size_t>(index)] = nullptr;
    index = -1;
    L().dirty = true;
}

// Moves the entries down over the gaps in their old order and rewrites their indexes: A, null, C
// becomes A, C, and C's index goes from 2 to 1.
void CompactList(std::vector<Behaviour*>& list, int Behaviour::*index) {
    size_t out = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        b->*index = static_cast<int>(out);
        list[out++] = b;
    }
    list.resize(out);
}

}  // namespace

void Lifecycle::Activate(Component* c) {
    Ref<Component> alive(c);
    // Awake runs once, even for a behaviour that is itself disabled; only the enabling further
    // down depends on its own flag.
    if (!c->_awoken) {
        c->_awoken = true;
        c->EngineAwake();
        // Awake may have destroyed the component or switched its object off, and then it must not
        // be enabled.
        if (!alive || !c->gameObject()->activeInHierarchy()) return;
    }
    if (c->IsEnabledSelf() && !c->_enabledState) {
        // The state is set and the lists are joined before OnEnable runs, so an OnEnable that
        // disables its own behaviour finds everything to undo.
        c->_enabledState = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (!b->_noUpdate) AddTo(L().updates, b->_updateIndex, b);
            if (!b->_noFixedUpdate) AddTo(L().fixed, b->_fixedIndex, b);
            if (!b->_noLateUpdate) AddTo(L().late, b->_lateIndex, b);
            if (!b->_noGUI) AddTo(L().gui, b->_guiIndex, b);
            // Start is due only once, so a behaviour enabled again later does not join this list.
            if (!b->_started) AddTo(L().starts, b->_startIndex, b);
        }
        c->EngineEnable();
    }
}

void Lifecycle::LeaveCallLists(Behaviour* b) {
    RemoveFrom(L().updates, b->_updateIndex);
    RemoveFrom(L().fixed, b->_fixedIndex);
    RemoveFrom(L().late, b->_lateIndex);
    RemoveFrom(L().gui, b->_guiIndex);
    RemoveFrom(L().starts, b->_startIndex);
}

void Lifecycle::Deactivate(Component* c) {
    // This comes before the early return because a disabled behaviour may still have coroutines
    // running, and they must end when its object goes inactive.
    if (auto* b = dynamic_cast<Behaviour*>(c)) CoroutineScheduler::StopAll(b);
    if (!c->_enabledState) return;
    c->_enabledState = false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) LeaveCallLists(b);
    c->EngineDisable();
}

void Lifecycle::EnabledChanged(Behaviour* b) {
    // On an inactive object only the flag changes; Activate reads it when the object becomes
    // active.
    if (!b->gameObject() || !b->gameObject()->activeInHierarchy()) return;
    if (b->_enabled) {
        Activate(b);
    } else if (b->_enabledState) {
        // Disabling a behaviour keeps its sequences running, as engines do.
        b->_enabledState = false;
        LeaveCallLists(b);
        b->EngineDisable();
    }
}

void Lifecycle::Destroy(Component* c) {
    Ref<Component> alive(c);
    Deactivate(c);
    // OnDisable has just run and may have destroyed the component.
    if (!alive) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // OnDisable may also have started new coroutines after Deactivate stopped the old ones.
        CoroutineScheduler::StopAll(b);
        CoroutineScheduler::CancelInvoke(b, {});
        RemoveFrom(L().starts, b->_startIndex);
    }
    // OnDestroy is run only for a component that had its Awake, and clearing the flag first keeps
    // it from running twice.
    if (c->_awoken) {
        c->_awoken = false;
        c->EngineDestroy();
    }
}

void Lifecycle::RunStarts() {
    auto& starts = L().starts;
    // Starts may enable more behaviours; those start in this pass too.
    for (size_t i = 0; i < starts.size(); ++i) {
        Behaviour* b = starts[i];
        if (!b) continue;
        // The slot and index are cleared before Start runs, so a Start that disables its own
        // behaviour has no entry left to remove here.
        starts[i] = nullptr;
        b->_startIndex = -1;
        // A behaviour passed over because it is inactive keeps _started false, so Activate puts it
        // on the list again.
        if (b->_started || !b->isActiveAndEnabled()) continue;
        b->_started = true;
        Guard(b, "Start", [b] { b->Start(); });
    }
    starts.clear();
}

namespace {

template <class Call>
void RunList(std::vector<Behaviour*>& list, int Behaviour::*index, bool Behaviour::*notOverridden, const char* what,
             Call call) {
    // The size is read once, so behaviours added during the pass wait for the next one. Entries
    // are read by index, because adding may move the vector's storage.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started()) continue;
        // The call may disable or destroy the behaviour, which nulls its slot; the check
        // afterwards reads the behaviour only if the slot still holds it.
        Lifecycle::Guard(b, what, [&] { call(b); });
        // The base implementation marks itself, so behaviours without the callback leave the list.
        if (list[i] == b && b->*notOverridden) {
            list[i] = nullptr;
            b->*index = -1;
            L().dirty = true;
        }
    }
}

}  // namespace

void Lifecycle::RunFixedUpdate() {
    RunList(L().fixed, &Behaviour::_fixedIndex, &Behaviour::_noFixedUpdate, "FixedUpdate",
            [](Behaviour* b) { b->FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
    RunList(L().updates, &Behaviour::_updateIndex, &Behaviour::_noUpdate, "Update", [](Behaviour* b) { b->Update(); });
}

void Lifecycle::RunLateUpdate() {
    RunList(L().late, &Behaviour::_lateIndex, &Behaviour::_noLateUpdate, "LateUpdate",
            [](Behaviour* b) { b->LateUpdate(); });
    // The lists are closed up here, after this pass has finished walking, since moving entries
    // during a pass would skip or repeat behaviours.
    if (L().dirty) {
        L().dirty = false;
        CompactList(L().updates, &Behaviour::_updateIndex);
        CompactList(L().fixed, &Behaviour::_fixedIndex);
        CompactList(L().late, &Behaviour::_lateIndex);
        CompactList(L().gui, &Behaviour::_guiIndex);
    }
}

void Lifecycle::RunGUI() {
    RunList(L().gui, &Behaviour::_guiIndex, &Behaviour::_noGUI, "OnGUI", [](Behaviour* b) { b->OnGUI(); });
}

size_t Lifecycle::updateCount() {
    size_t n = 0;
    // Slots left empty since the last tidy-up are not counted.
    for (Behaviour* b : L().updates)
        if (b) ++n;
    return n;
}

void Lifecycle::Reset() { L() = CallLists{}; }

void Lifecycle::Report(const Object* who, const char* what, const char* message) {
    // A component is reported under its object's name, any other object under its own, and null as
    // "?", giving for example: Update of 'Player': message.
    std::string name = "?";
    if (auto* c = dynamic_cast<const Component*>(who); c && c->gameObject()) name = c->gameObject()->name();
    else if (who) name = who->name();
    Debug::LogError(std::string(what) + " of '" + name + "': " + message);
}

}  // namespace engine
