// Build-time sound generator.
//   soundgen voices --out DIR [--espeak PROGRAM] [--stamp FILE] DIALOG.json...
//     One WAV per dialog phrase, named after the phrase's clip ("Voice/<name>"), spoken from
//     the subtitle by espeak-ng when it is given, else silence whose length follows the text.
//     A clip whose text and voice are unchanged is not made again.
//   soundgen steps --out DIR [--stamp FILE]
//     The footstep clips: short filtered noise bursts, a different one per clip.
#include "common/WavFile.h"
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSampleRate = 22050;

bool WriteWav(const fs::path& path, const std::vector<int16_t>& samples) {
    return tools::WriteWav(path, samples, kSampleRate);
}

// About as long as the line takes to say; never under a second.
float SilentLength(const std::string& text) {
    return std::max(1.0f, 0.5f + 0.06f * static_cast<float>(text.size()));
}

bool WriteSilence(const fs::path& path, float seconds) {
    return WriteWav(path, std::vector<int16_t>(static_cast<size_t>(seconds * kSampleRate), 0));
}

// espeak-ng settings of one speaker: voice and variant, pitch (0..99), words a minute.
struct Voice {
    const char* voice;
    const char* pitch;
    const char* speed;
};

// Each speaker of the dialogs sounds like no other: Jack in espeak-ng's own voice, Gerald old and
// slow, Hector low, Trixie high, the system flat.
Voice VoiceOf(const std::string& character) {
    if (character == "Gerald") return {"en-gb+m7", "28", "135"};
    if (character == "Hector") return {"en-gb-scotland+m4", "18", "150"};
    if (character == "Trixie") return {"en-us+f4", "70", "170"};
    if (character == "System_Message") return {"en-gb+f2", "45", "155"};
    return {"en", "50", "175"};  // Jack, and any speaker not listed: espeak-ng's own voice
}

std::string VoiceNote(const Voice& v) { return std::string(v.voice) + " " + v.pitch + " " + v.speed; }

// Runs espeak-ng without a shell: the text goes in through a file, never on a command line.
bool Speak(const std::string& espeak, const Voice& voice, const std::string& text, const fs::path& out) {
    fs::path textFile = out;
    textFile += ".txt.tmp";
    fs::path wavTmp = out;
    wavTmp += ".speak.tmp";
    {
        std::ofstream t(textFile, std::ios::binary);
        t << text;
        if (!t) return false;
    }
    std::string wavArg = wavTmp.string(), textArg = textFile.string();
    std::vector<char*> argv = {const_cast<char*>(espeak.c_str()), const_cast<char*>("-v"),
                               const_cast<char*>(voice.voice),  const_cast<char*>("-p"),
                               const_cast<char*>(voice.pitch),  const_cast<char*>("-s"),
                               const_cast<char*>(voice.speed),  const_cast<char*>("-w"),
                               wavArg.data(), const_cast<char*>("-f"), textArg.data(), nullptr};
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execv(espeak.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code ec;
    fs::remove(textFile, ec);
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::is_regular_file(wavTmp, ec) &&
              fs::file_size(wavTmp, ec) > 44;
    if (ok) fs::rename(wavTmp, out, ec);
    else fs::remove(wavTmp, ec);
    return ok && !ec;
}

// Clip names are file names: letters, digits, '_' and '-' only.
bool SafeName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Touch(const std::string& stamp) {
    if (stamp.empty()) return;
    std::ofstream(stamp) << "done\n";
}

int Voices(const fs::path& outDir, const std::string& espeak, const std::vector<std::string>& files) {
    fs::create_directories(outDir);
    int failures = 0;
    std::set<std::string> names;
    for (const std::string& file : files) {
        std::ifstream in(file);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("phrases") || !doc["phrases"].is_array()) {
            std::cerr << "soundgen: " << file << ": not a dialog sequence\n";
            ++failures;
            continue;
        }
        for (const nlohmann::json& phrase : doc["phrases"]) {
            std::string clip = phrase.value("audioClip", std::string());
            const std::string prefix = "Voice/";
            if (clip.rfind(prefix, 0) != 0 || !SafeName(clip.substr(prefix.size()))) {
                std::cerr << "soundgen: " << file << ": phrase clip '" << clip << "' is not Voice/<name>\n";
                ++failures;
                continue;
            }
            std::string name = clip.substr(prefix.size());
            // One clip per line: a second phrase with the same clip would overwrite the first.
            if (!names.insert(name).second) {
                std::cerr << "soundgen: " << file << ": clip '" << clip << "' is used by another phrase\n";
                ++failures;
                continue;
            }
            std::string text = phrase.value("subtitle", std::string());
            bool speak = !espeak.empty() && !text.empty();
            fs::path wav = outDir / (name + ".wav");
            fs::path note = outDir / (name + ".txt");
            Voice voice = VoiceOf(phrase.value("character", std::string("Jack")));
            // The note names the voice, so a speaker's new voice makes the clip again.
            std::string wanted = (speak ? "espeak " + VoiceNote(voice) + "\n" : std::string("silent\n")) + text;
            std::error_code ec;
            if (fs::is_regular_file(wav, ec) && fs::is_regular_file(note, ec) && ReadFile(note) == wanted) continue;
            bool ok = speak && Speak(espeak, voice, text, wav);
            if (speak && !ok) {
                std::cerr << "soundgen: espeak-ng failed for " << name << "; writing silence\n";
                wanted = "silent\n" + text;
            }
            if (!ok) ok = WriteSilence(wav, SilentLength(text));
            if (!ok) {
                std::cerr << "soundgen: cannot write " << wav << "\n";
                ++failures;
                continue;
            }
            std::ofstream(note, std::ios::binary) << wanted;
        }
    }
    return failures;
}

// A heel-and-toe scuff: low-passed noise under a fast attack and an exponential decay.
std::vector<int16_t> StepSound(uint32_t seed, float seconds, float cutoff, float decay) {
    size_t n = static_cast<size_t>(seconds * kSampleRate);
    std::vector<int16_t> out(n);
    uint32_t state = seed;
    float low = 0.0f;
    float alpha = 1.0f - std::exp(-2.0f * 3.14159265f * cutoff / kSampleRate);
    for (size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
        low += alpha * (white - low);
        float t = static_cast<float>(i) / kSampleRate;
        float envelope = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
        // A second, softer scuff a little later.
        float toe = t > 0.06f ? 0.5f * std::exp(-(t - 0.06f) * decay * 1.5f) : 0.0f;
        float v = low * (envelope + toe) * 2.2f;
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f * 0.8f));
    }
    return out;
}

int Steps(const fs::path& outDir) {
    fs::create_directories(outDir);
    struct Step {
        const char* name;
        uint32_t seed;
        float cutoff;
        float decay;
    };
    const Step steps[] = {
        {"Concrete_1", 11u, 1800.0f, 38.0f},
        {"Concrete_2", 23u, 1500.0f, 34.0f},
        {"Concrete_3", 37u, 2100.0f, 42.0f},
        {"Concrete_4", 53u, 1650.0f, 36.0f},
    };
    int failures = 0;
    for (const Step& s : steps)
        if (!WriteWav(outDir / (std::string(s.name) + ".wav"), StepSound(s.seed, 0.22f, s.cutoff, s.decay))) ++failures;
    return failures;
}

int Usage() {
    std::cerr << "usage: soundgen voices --out DIR [--espeak PROGRAM] [--stamp FILE] DIALOG.json...\n"
                 "       soundgen steps --out DIR [--stamp FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string mode = argv[1];
    std::string out, espeak, stamp;
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--espeak" || a == "--stamp") && i + 1 < argc) {
            std::string value = argv[++i];
            if (a == "--out") out = value;
            else if (a == "--espeak") espeak = value;
            else stamp = value;
        } else {
            files.push_back(a);
        }
    }
    if (out.empty()) return Usage();
    int failures = 0;
    if (mode == "voices") failures = Voices(out, espeak, files);
    else if (mode == "steps") failures = Steps(out);
    else return Usage();
    if (failures) return 1;
    Touch(stamp);
    return 0;
}
