/*
 * Builds the row of flying wagons one at a time and gives each its number. Start raises the shared
 * isFlying flag and parses the code into _numbers before SpawnRow begins, because SpawnRow hands
 * those numbers out by row index. Each wagon is placed relative to the newest one still present.
 */
#include "trains/WagonSpawner.h"

#include <utility>

#include "dialog/DialogSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "trains/WagonFlying.h"

using namespace engine;

ENGINE_REGISTER(WagonSpawner);

RunStatic<bool> WagonSpawner::isFlying{true};
RunStatic<bool> WagonSpawner::_againSaid{false};

void WagonSpawner::Start() {
    isFlying.value = true;
    if (!codeString.empty()) {
        _numbers.fill(-1);
        if (codeString.size() > static_cast<size_t>(WAGON_COUNT))
            Debug::LogWarning("WagonSpawner: the code \"" + codeString +
                              "\" is longer than the row; the rest is not shown");
        for (size_t i = 0; i < codeString.size() && i < _numbers.size(); ++i) {
            const char c = codeString[i];
            // Other characters become -1 but keep their place: "12x4" gives 1, 2, -1, 4, so the
            // third wagon gets no digit.
            _numbers[i] = c >= '0' && c <= '9' ? c - '0' : -1;
        }
    }
    StartCoroutine(SpawnRow());
}

Coroutine WagonSpawner::SpawnRow() {
    if (!wagonPrefab) {
        Debug::LogWarning("WagonSpawner: no wagon template; the course stays empty");
        co_return;
    }
    while (_wagons.size() < static_cast<size_t>(WAGON_COUNT)) {
        // Checked again on each pass, as the template may have gone away during the wait.
        if (!wagonPrefab) co_return;
        // Only z comes from the previous wagon, so its current height does not matter. With the
        // default spacing the first stands at z = 10 + 8 = 18, the next at 26 and the tenth at 90.
        const Vector3 pos(wagonPrefab->transform()->position().x, 1.0f, LastTrainPosition().z + distanceBetweenTrains);
        GameObject* copy = Instantiate(wagonPrefab.get(), pos, Quaternion::identity());
        auto* wagon = copy->GetComponent<WagonFlying>();
        if (!wagon) {
            Debug::LogWarning("WagonSpawner: the wagon template carries no WagonFlying; the course stays short");
            Destroy(copy);
            co_return;
        }
        // The size before the append is this wagon's index, and the loop condition keeps it below
        // WAGON_COUNT.
        wagon->InitNumber(_numbers[_wagons.size()]);
        _wagons.emplace_back(wagon);
        co_await WaitForSeconds(spawnDelay);
    }
}

// Start parses the code once, so a code set later does not reach _numbers.
void WagonSpawner::SetCode(std::string code) { codeString = std::move(code); }

void WagonSpawner::SayAgain() {
    if (_againSaid.value) return;
    DialogSystem* dialogs = DialogSystem::Instance();
    if (!dialogs) dialogs = FindObjectOfType<DialogSystem>();
    if (!dialogs) {
        Debug::LogWarning("WagonSpawner: no dialog system to say the code again");
        return;
    }
    // Set only once a dialog system is found, so a failed call can be tried again.
    _againSaid.value = true;
    dialogs->AddSequence(DialogType::C2_Level2_Start, {}, nullptr, false);
}

Vector3 WagonSpawner::LastTrainPosition() const {
    // A wagon that killed the player is gone; the row goes on from the newest one left.
    for (auto it = _wagons.rbegin(); it != _wagons.rend(); ++it)
        if (*it) return (*it)->transform()->position();
    return EmptyRowPosition;
}
