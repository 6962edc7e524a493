// The Ogg Vorbis decoder lives in this file only: the header carries its implementation.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine {

// Decodes the whole file at load, so an Ogg clip is never pending as a WAV one is. The decoder
// allocates `output` with malloc, so each path out must free it; freeing null is harmless.
AudioClip* AudioClip::LoadOgg(const std::string& path, std::string& error) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    int samples = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &output);
    if (samples < 0 || !output || channels <= 0 || rate <= 0) {
        std::free(output);
        error = path + ": not a readable Ogg Vorbis file";
        return nullptr;
    }
    if (channels > 2) {
        std::free(output);
        error = path + ": only mono and stereo sounds are supported";
        return nullptr;
    }
    // The decoder counts samples per channel: 22050 in stereo means 44100 values. They are copied
    // so the buffer can be freed before the clip is made.
    std::vector<int16_t> pcm(output, output + static_cast<size_t>(samples) * static_cast<size_t>(channels));
    std::free(output);
    AudioClip* clip = Create("", 0, channels, rate);
    clip->SetData(std::move(pcm), channels, rate);
    return clip;
}

}  // namespace engine
