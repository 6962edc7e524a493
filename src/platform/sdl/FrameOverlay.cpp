/*
 * Keeps a sliding window of frame and work times and draws their means as two lines of text over a
 * dark box. AddFrame records whether or not the overlay is visible, so the means are already
 * filled when it is switched on.
 */
#include "platform/sdl/FrameOverlay.h"

#include <cstdio>
#include <numeric>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

void FrameOverlay::AddFrame(double frameSeconds, double workSeconds) {
    _frames.push_back(frameSeconds);
    _work.push_back(workSeconds);
    // One entry is added per call, so removing one is enough to hold the window at 60.
    if (_frames.size() > kFrames) _frames.pop_front();
    if (_work.size() > kFrames) _work.pop_front();
}

double FrameOverlay::meanFrame() const {
    return _frames.empty() ? 0.0 : std::accumulate(_frames.begin(), _frames.end(), 0.0) / _frames.size();
}

double FrameOverlay::meanWork() const {
    return _work.empty() ? 0.0 : std::accumulate(_work.begin(), _work.end(), 0.0) / _work.size();
}

void FrameOverlay::Draw(QuadBatch& batch, FontLibrary& fonts, int height) const {
    if (!_visible) return;
    const double frame = meanFrame();
    char text[128];
    // The rate comes from the mean time: 0.020 s prints as 20.00 ms and 50 fps. With no frames
    // recorded it prints 0 instead of dividing by zero.
    std::snprintf(text, sizeof text, "frame %.2f ms  (%.0f fps)\nwork %.2f ms", frame * 1000.0,
                  frame > 0.0 ? 1.0 / frame : 0.0, meanWork() * 1000.0);
    TextStyle style;
    style.fontSize = 18.0f;
    style.wrap = false;
    style.richText = false;
    TextLayoutResult layout = TextLayout::Layout(text, style, {0, 0}, fonts);
    const float pad = 6.0f;
    // The text's top left corner, with y up: at height 720 it is (16, 704), and the box reaches 6
    // pixels further, to (10, 710).
    const Vector2 origin(10.0f + pad, static_cast<float>(height) - 10.0f - pad);
    batch.Quad({origin.x - pad, origin.y - layout.height - pad}, {origin.x + layout.width + pad, origin.y + pad},
               Color(0, 0, 0, 0.6f));
    batch.Text(layout, origin, Color(1.0f, 1.0f, 0.6f));
}

}  // namespace engine
