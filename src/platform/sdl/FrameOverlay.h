#pragma once

#include <cstddef>
#include <deque>

namespace engine {

class FontLibrary;
class QuadBatch;

// The developer overlay on F3: frame time, frames per second and the time spent on a frame's
// work (update and drawing, without waiting for the display).
class FrameOverlay {
public:
    // Turns the overlay on or off.
    void Toggle() { _visible = !_visible; }
    bool visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    // Records one frame's times in seconds.
    void AddFrame(double frameSeconds, double workSeconds);
    // Draws into the batch at the top left of a screen `height` pixels high.
    void Draw(QuadBatch& batch, FontLibrary& fonts, int height) const;
    // Mean frame time over the recent frames, seconds.
    double meanFrame() const;
    double meanWork() const;

private:
    static constexpr std::size_t kFrames = 60;
    bool _visible = false;
    std::deque<double> _frames;
    std::deque<double> _work;
};

}  // namespace engine
