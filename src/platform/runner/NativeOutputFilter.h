#pragma once

#include <cstddef>

namespace engine {

// Keeps native libraries from writing to stderr for a while: opening the audio device on a
// machine without sound makes ALSA and OpenAL print a screen of their own errors, where the
// engine logs one line. Developer log lines written meanwhile are echoed when it ends.
class NativeOutputFilter {
public:
    NativeOutputFilter();
    ~NativeOutputFilter();
    NativeOutputFilter(const NativeOutputFilter&) = delete;
    NativeOutputFilter& operator=(const NativeOutputFilter&) = delete;

private:
    int _saved = -1;        // the real stderr while filtered
    size_t _firstLine = 0;  // developer log lines from here on are echoed at the end
};

}  // namespace engine
