/*
 * Awake builds the list of falling copies once, and Update moves that same list every frame.
 * Height carries on from each transform's current position, while x and z are worked out afresh
 * from home, so sway cannot pile up.
 */
#include "trains/WeatherFall.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;

ENGINE_REGISTER(WeatherFall);

namespace {
// A fixed scatter of its own, so the weather never draws from the game's random numbers.
float Scatter(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void WeatherFall::Awake() {
    if (!drop || count <= 0) return;
    // The seed depends on count alone, so the same count and area give the same scatter on every
    // run.
    uint32_t state = 0x9e3779b9u ^ static_cast<uint32_t>(count * 7919);
    _drops.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* copy = Instantiate(drop.get(), transform());
        copy->SetActive(true);
        Drop d;
        d.transform = copy->transform();
        d.home = Vector3((Scatter(state) - 0.5f) * area.x, -Scatter(state) * area.y, (Scatter(state) - 0.5f) * area.z);
        d.phase = Scatter(state) * 6.2831853f;
        d.transform->SetLocalPosition(d.home);
        _drops.push_back(d);
    }
}

void WeatherFall::Update() {
    const float dt = Time::deltaTime();
    _time += dt;
    for (Drop& d : _drops) {
        if (!d.transform) continue;
        Vector3 p = d.transform->localPosition();
        // With area.y 6, a drop at -6.1 returns at -0.1, keeping its overshoot.
        p.y -= speed * dt;
        // Below the box: back in at the top.
        if (p.y < -area.y) p.y += area.y;
        if (sway > 0.0f) {
            p.x = d.home.x + sway * std::sin(_time * 1.3f + d.phase);
            p.z = d.home.z + sway * std::cos(_time * 0.9f + d.phase);
        }
        d.transform->SetLocalPosition(p);
    }
}
