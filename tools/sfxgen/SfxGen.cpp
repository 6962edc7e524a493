// Build-time sound effect generator: every non-voice sound of the game, synthesised.
//   sfxgen --out DIR [--stamp FILE] [--list]
// Writes DIR/<name>.wav for each sound of the table below (music loops, ambience loops,
// player sounds, doors, clicks). --list prints the names and writes nothing.
// Loops are made periodic: tones complete whole cycles over the loop and noise is filtered
// around the loop, so the last sample runs straight into the first.
#include "common/WavFile.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

using Samples = std::vector<float>;

size_t Count(float seconds) { return static_cast<size_t>(seconds * kRate); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Small deterministic noise source: the same sounds on every build.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 4294967295.0f * 2.0f - 1.0f;
    }

private:
    uint32_t _state;
};

Samples WhiteNoise(size_t n, uint32_t seed) {
    Noise noise(seed);
    Samples s(n);
    for (float& v : s) v = noise.Next();
    return s;
}

float LowPassAlpha(float cutoff) { return 1.0f - std::exp(-2.0f * kPi * cutoff / kRate); }

// One-pole low pass. Circular: the filter runs over the buffer twice and keeps the second
// pass, so a loop's end flows into its start.
void LowPass(Samples& s, float cutoff, bool circular) {
    float alpha = LowPassAlpha(cutoff);
    float y = 0.0f;
    if (circular)
        for (float v : s) y += alpha * (v - y);
    for (float& v : s) {
        y += alpha * (v - y);
        v = y;
    }
}

void HighPass(Samples& s, float cutoff, bool circular) {
    Samples low = s;
    LowPass(low, cutoff, circular);
    for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

// Scales to a peak of `peak` (0..1).
void Normalize(Samples& s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top <= 0.0f) return;
    for (float& v : s) v *= peak / top;
}

void Mix(Samples& into, const Samples& add, float gain, size_t offset = 0) {
    for (size_t i = 0; i < add.size() && offset + i < into.size(); ++i) into[offset + i] += add[i] * gain;
}

// A tone of whole cycles over `loopSeconds`, so it loops cleanly.
float LoopFrequency(float wanted, float loopSeconds) {
    return std::max(1.0f, std::round(wanted * loopSeconds)) / loopSeconds;
}

// Fast attack, exponential decay.
float Hit(float t, float attack, float decay) { return std::min(1.0f, t / attack) * std::exp(-t * decay); }

// ---- music loops ----

// A slow minor drone: root, fifth and a wandering third over a breathing tremolo.
Samples MenuMusic(float root, float third, uint32_t seed, float seconds) {
    Samples s(Count(seconds));
    const float f0 = LoopFrequency(root, seconds);
    const float f1 = LoopFrequency(root * 1.5f, seconds);
    const float f2 = LoopFrequency(third, seconds);
    const float f3 = LoopFrequency(root * 2.0f, seconds);
    const float breath = 2.0f / seconds;  // two swells per loop
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float swell = 0.6f + 0.4f * std::sin(2.0f * kPi * breath * t);
        float thirdSwell = 0.5f + 0.5f * std::sin(2.0f * kPi * (1.0f / seconds) * t);
        s[i] = std::sin(2.0f * kPi * f0 * t) * 0.5f + std::sin(2.0f * kPi * f1 * t) * 0.25f * swell +
               std::sin(2.0f * kPi * f2 * t) * 0.2f * thirdSwell + std::sin(2.0f * kPi * f3 * t) * 0.08f * swell;
    }
    Samples air = WhiteNoise(s.size(), seed);
    LowPass(air, 400.0f, true);
    Normalize(air, 1.0f);
    Mix(s, air, 0.08f);
    Normalize(s, 0.5f);
    return s;
}

// A pulsing battle loop: a kick on every beat and a low saw riff.
Samples BossMusic(float seconds) {
    Samples s(Count(seconds));
    const float beat = seconds / 8.0f;
    const float notes[] = {55.0f, 55.0f, 65.41f, 55.0f, 73.42f, 55.0f, 65.41f, 49.0f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        int step = std::min(7, static_cast<int>(t / beat));
        float local = t - step * beat;
        float kick = std::sin(2.0f * kPi * (50.0f + 90.0f * std::exp(-local * 30.0f)) * local) * Hit(local, 0.002f, 9.0f);
        float f = notes[step];
        float phase = std::fmod(f * t, 1.0f);
        // Each note dies away just before the next beat, so beats (and the loop) join smoothly.
        float release = std::min(1.0f, (beat - local) / 0.01f);
        float saw = (phase * 2.0f - 1.0f) * Hit(local, 0.01f, 3.0f) * release;
        s[i] = kick * 0.7f + saw * 0.3f;
    }
    LowPass(s, 1800.0f, true);
    Normalize(s, 0.55f);
    return s;
}

// ---- ambience loops ----

// Wind through a tunnel: low rumbling noise that swells, with a faint drip now and then.
Samples TunnelAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 101u);
    LowPass(s, 180.0f, true);
    LowPass(s, 180.0f, true);
    Normalize(s, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.7f + 0.3f * std::sin(2.0f * kPi * (1.0f / seconds) * TimeOf(i));
    const float drips[] = {1.3f, 4.1f, 6.6f};
    for (float at : drips) {
        Samples drip(Count(0.12f));
        for (size_t i = 0; i < drip.size(); ++i) {
            float t = TimeOf(i);
            drip[i] = std::sin(2.0f * kPi * (1400.0f - 3000.0f * t) * t) * Hit(t, 0.001f, 40.0f);
        }
        Mix(s, drip, 0.25f, Count(at));
    }
    Normalize(s, 0.45f);
    return s;
}

// A station: mains hum of the lamps under a wide, soft hiss.
Samples PlatformAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 202u);
    LowPass(s, 900.0f, true);
    Normalize(s, 0.4f);
    const float hum = LoopFrequency(100.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] += 0.25f * std::sin(2.0f * kPi * hum * t) + 0.1f * std::sin(2.0f * kPi * hum * 2.0f * t);
    }
    Normalize(s, 0.35f);
    return s;
}

// A freight yard at night: gusts and a distant metallic creak.
Samples YardAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 303u);
    LowPass(s, 350.0f, true);
    Normalize(s, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] *= 0.45f + 0.55f * std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * (2.0f / seconds) * t), 2.0f);
    }
    Samples creak(Count(0.8f));
    for (size_t i = 0; i < creak.size(); ++i) {
        float t = TimeOf(i);
        creak[i] = std::sin(2.0f * kPi * (220.0f + 60.0f * std::sin(2.0f * kPi * 3.0f * t)) * t) *
                   std::sin(kPi * t / 0.8f) * 0.5f;
    }
    Mix(s, creak, 0.2f, Count(seconds * 0.55f));
    Normalize(s, 0.4f);
    return s;
}

// A closed room: a steady electrical buzz and near silence.
Samples RoomAmbience(float seconds) {
    Samples s(Count(seconds));
    const float buzz = LoopFrequency(120.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float phase = std::fmod(buzz * t, 1.0f);
        s[i] = (phase < 0.5f ? 1.0f : -1.0f) * 0.2f;
    }
    LowPass(s, 500.0f, true);
    Samples air = WhiteNoise(s.size(), 404u);
    LowPass(air, 2500.0f, true);
    Normalize(air, 1.0f);
    Mix(s, air, 0.05f);
    Normalize(s, 0.25f);
    return s;
}

// Rain on a roof: bright hiss with many small drops.
Samples RainAmbience(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 505u);
    HighPass(s, 600.0f, true);
    LowPass(s, 5000.0f, true);
    Normalize(s, 0.5f);
    Noise where(606u);
    for (int d = 0; d < 60; ++d) {
        size_t at = static_cast<size_t>((where.Next() * 0.5f + 0.5f) * (s.size() - Count(0.03f)));
        float pitch = 2500.0f + 1500.0f * where.Next();
        for (size_t i = 0; i < Count(0.03f); ++i) {
            float t = TimeOf(i);
            s[at + i] += 0.4f * std::sin(2.0f * kPi * pitch * t) * Hit(t, 0.0005f, 150.0f);
        }
    }
    Normalize(s, 0.4f);
    return s;
}

// ---- one-shots ----

// A breath and a shoe leaving the ground.
Samples JumpSound() {
    Samples s = WhiteNoise(Count(0.25f), 11u);
    LowPass(s, 1200.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.02f, 14.0f);
    Normalize(s, 0.5f);
    return s;
}

// Clothes rustling as the body goes down or up.
Samples SitSound() {
    Samples s = WhiteNoise(Count(0.35f), 12u);
    HighPass(s, 800.0f, false);
    LowPass(s, 4000.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] *= std::sin(kPi * t / 0.35f) * (0.7f + 0.3f * std::sin(2.0f * kPi * 18.0f * t));
    }
    Normalize(s, 0.35f);
    return s;
}

// Hands on metal rungs: two dull clanks.
Samples ClimbSound() {
    Samples s(Count(0.5f));
    for (int k = 0; k < 2; ++k) {
        Samples clank(Count(0.2f));
        for (size_t i = 0; i < clank.size(); ++i) {
            float t = TimeOf(i);
            clank[i] = (std::sin(2.0f * kPi * 430.0f * t) + 0.6f * std::sin(2.0f * kPi * 1130.0f * t)) * Hit(t, 0.001f, 30.0f);
        }
        Mix(s, clank, 1.0f, Count(0.25f * k));
    }
    Normalize(s, 0.45f);
    return s;
}

// Something heavy scraping over concrete; loops while pushing.
Samples PushSound(float seconds) {
    Samples s = WhiteNoise(Count(seconds), 14u);
    LowPass(s, 500.0f, true);
    Normalize(s, 1.0f);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.6f + 0.4f * std::sin(2.0f * kPi * (4.0f / seconds) * TimeOf(i));
    Normalize(s, 0.4f);
    return s;
}

// A dull thud and a grunt-like low tone.
Samples HurtSound() {
    Samples s(Count(0.4f));
    Samples thud = WhiteNoise(s.size(), 15u);
    LowPass(thud, 300.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = thud[i] * Hit(t, 0.002f, 12.0f) * 3.0f + std::sin(2.0f * kPi * (140.0f - 60.0f * t) * t) * Hit(t, 0.01f, 6.0f);
    }
    Normalize(s, 0.6f);
    return s;
}

// A door swinging on dry hinges: a rising creak and a soft knock at the end.
Samples DoorOpenSound() {
    const float seconds = 0.9f;
    Samples s(Count(seconds));
    Noise jitter(16u);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = 180.0f + 240.0f * t / seconds + 30.0f * jitter.Next();
        phase += f / kRate;
        float saw = std::fmod(phase, 1.0f) * 2.0f - 1.0f;
        // The hinge sticks and slips: a pulsing amplitude.
        float stick = 0.5f + 0.5f * std::sin(2.0f * kPi * 11.0f * t);
        s[i] = saw * stick * std::sin(kPi * std::min(1.0f, t / (seconds * 0.85f)));
    }
    LowPass(s, 2200.0f, false);
    Samples knock = WhiteNoise(Count(0.12f), 17u);
    LowPass(knock, 250.0f, false);
    for (size_t i = 0; i < knock.size(); ++i) knock[i] *= Hit(TimeOf(i), 0.001f, 35.0f) * 4.0f;
    Mix(s, knock, 1.0f, Count(seconds - 0.12f));
    Normalize(s, 0.5f);
    return s;
}

// A door shutting: a heavy low knock with a latch click.
Samples DoorCloseSound() {
    Samples s = WhiteNoise(Count(0.4f), 18u);
    LowPass(s, 220.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.001f, 16.0f);
    Normalize(s, 1.0f);
    Samples latch(Count(0.03f));
    for (size_t i = 0; i < latch.size(); ++i) latch[i] = std::sin(2.0f * kPi * 3200.0f * TimeOf(i)) * Hit(TimeOf(i), 0.0005f, 200.0f);
    Mix(s, latch, 0.5f, Count(0.04f));
    Normalize(s, 0.6f);
    return s;
}

// A short bright UI click.
Samples ClickSound() {
    Samples s(Count(0.06f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = (std::sin(2.0f * kPi * 1800.0f * t) + 0.5f * std::sin(2.0f * kPi * 3600.0f * t)) * Hit(t, 0.0005f, 90.0f);
    }
    Normalize(s, 0.5f);
    return s;
}

// A light switch: a tiny plastic snap.
Samples SwitchSound() {
    Samples s = WhiteNoise(Count(0.05f), 19u);
    HighPass(s, 2000.0f, false);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Hit(TimeOf(i), 0.0003f, 150.0f);
    Normalize(s, 0.5f);
    return s;
}

// Picking something up: a quick soft rising blip.
Samples PickupSound() {
    Samples s(Count(0.18f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (500.0f + 1500.0f * t) * t) * Hit(t, 0.005f, 18.0f);
    }
    Normalize(s, 0.45f);
    return s;
}

// ---- the boss battle ----

// The ground slam: a deep boom with a rumbling tail.
Samples SlamSound() {
    Samples s(Count(1.2f));
    Samples rumble = WhiteNoise(s.size(), 71u);
    LowPass(rumble, 120.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (70.0f - 30.0f * t) * t) * Hit(t, 0.003f, 4.0f) + rumble[i] * Hit(t, 0.01f, 2.5f) * 4.0f;
    }
    Normalize(s, 0.8f);
    return s;
}

// Frost setting in: a bright crackle over a falling shimmer.
Samples FreezeSound() {
    Samples s(Count(0.8f));
    Samples crackle = WhiteNoise(s.size(), 72u);
    HighPass(crackle, 3000.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = crackle[i] * Hit(t, 0.005f, 5.0f) + 0.4f * std::sin(2.0f * kPi * (2400.0f - 1200.0f * t) * t) * Hit(t, 0.02f, 4.0f);
    }
    Normalize(s, 0.6f);
    return s;
}

// A dog's bark: two short growling bursts.
Samples BarkSound() {
    Samples s(Count(0.45f));
    Samples grit = WhiteNoise(s.size(), 73u);
    LowPass(grit, 1500.0f, false);
    for (float start : {0.0f, 0.22f})
        for (size_t i = Count(start); i < s.size() && i < Count(start + 0.18f); ++i) {
            float t = TimeOf(i) - start;
            float f = 380.0f + 200.0f * std::exp(-t * 25.0f);
            s[i] += (std::sin(2.0f * kPi * f * t) + 0.6f * grit[i]) * Hit(t, 0.004f, 16.0f);
        }
    Normalize(s, 0.6f);
    return s;
}

// A dog's yelp as it falls.
Samples YelpSound() {
    Samples s(Count(0.5f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = std::sin(2.0f * kPi * (1100.0f - 900.0f * t) * t) * Hit(t, 0.005f, 7.0f);
    }
    Normalize(s, 0.5f);
    return s;
}

// The far lunge: a train-like roar rushing past.
Samples RoarSound() {
    Samples s(Count(1.2f));
    Samples rush = WhiteNoise(s.size(), 74u);
    LowPass(rush, 600.0f, false);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float swell = std::sin(kPi * std::min(1.0f, t / 1.2f));
        s[i] = (rush[i] * 3.0f + 0.5f * std::sin(2.0f * kPi * 90.0f * t)) * swell;
    }
    Normalize(s, 0.7f);
    return s;
}

// The jetpack: a steady hiss with a low burn, looping.
Samples JetpackSound() {
    const float seconds = 2.0f;
    Samples s(Count(seconds));
    Samples hiss = WhiteNoise(s.size(), 75u);
    LowPass(hiss, 2500.0f, true);
    const float f = LoopFrequency(55.0f, seconds);
    for (size_t i = 0; i < s.size(); ++i) s[i] = hiss[i] * 2.0f + 0.3f * std::sin(2.0f * kPi * f * TimeOf(i));
    Normalize(s, 0.5f);
    return s;
}

// A guitar swung into something: a dull wooden knock and a jangle of strings.
Samples GuitarHitSound() {
    Samples s(Count(0.7f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float strings = 0.0f;
        for (float f : {196.0f, 247.0f, 294.0f, 392.0f}) strings += std::sin(2.0f * kPi * f * t);
        s[i] = std::sin(2.0f * kPi * (180.0f - 80.0f * t) * t) * Hit(t, 0.002f, 25.0f) * 2.0f + strings * 0.2f * Hit(t, 0.004f, 5.0f);
    }
    Normalize(s, 0.6f);
    return s;
}

struct Sound {
    const char* name;                 // resource name, also the path under the output folder
    std::function<Samples()> make;
};

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds = {
        {"Music/MenuChapter1", [] { return MenuMusic(55.0f, 65.41f, 1u, 8.0f); }},
        {"Music/MenuChapter2", [] { return MenuMusic(49.0f, 58.27f, 2u, 8.0f); }},
        {"Music/MenuChapter3", [] { return MenuMusic(61.74f, 73.42f, 3u, 8.0f); }},
        {"Music/Boss", [] { return BossMusic(4.0f); }},
        {"Audio/Ambience/Tunnel", [] { return TunnelAmbience(8.0f); }},
        {"Audio/Ambience/Platform", [] { return PlatformAmbience(6.0f); }},
        {"Audio/Ambience/Yard", [] { return YardAmbience(8.0f); }},
        {"Audio/Ambience/Room", [] { return RoomAmbience(4.0f); }},
        {"Audio/Ambience/Rain", [] { return RainAmbience(6.0f); }},
        {"Audio/Player/Jump", JumpSound},
        {"Audio/Player/Sit", SitSound},
        {"Audio/Player/Climb", ClimbSound},
        {"Audio/Player/Push", [] { return PushSound(2.0f); }},
        {"Audio/Player/Hurt", HurtSound},
        {"Audio/Doors/Open", DoorOpenSound},
        {"Audio/Doors/Close", DoorCloseSound},
        {"Audio/UI/Click", ClickSound},
        {"Audio/UI/Switch", SwitchSound},
        {"Audio/Items/Pickup", PickupSound},
        {"Audio/Boss/Slam", SlamSound},
        {"Audio/Boss/Freeze", FreezeSound},
        {"Audio/Boss/Roar", RoarSound},
        {"Audio/Boss/Jetpack", JetpackSound},
        {"Audio/Boss/Bark", BarkSound},
        {"Audio/Boss/Yelp", YelpSound},
        {"Audio/Items/GuitarHit", GuitarHitSound},
    };
    return sounds;
}

// Floats in -1..1 to 16-bit PCM.
bool WriteWav(const fs::path& path, const Samples& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (float v : samples) pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return tools::WriteWav(path, pcm, kRate);
}

int Usage() {
    std::cerr << "usage: sfxgen --out DIR [--stamp FILE] [--list]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, stamp;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--stamp") && i + 1 < argc) (a == "--out" ? out : stamp) = argv[++i];
        else if (a == "--list") list = true;
        else return Usage();
    }
    if (list) {
        for (const Sound& s : Sounds()) std::cout << s.name << "\n";
        return 0;
    }
    if (out.empty()) return Usage();
    int failures = 0;
    for (const Sound& s : Sounds()) {
        fs::path path = fs::path(out) / (std::string(s.name) + ".wav");
        if (!WriteWav(path, s.make())) {
            std::cerr << "sfxgen: cannot write " << path << "\n";
            ++failures;
        }
    }
    if (failures) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << "done\n";
    return 0;
}
