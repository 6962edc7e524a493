// Build-time texture generator: every picture, mark, icon, star, number plate and surface of the
// game, drawn from shapes and noise with fixed seeds (the same images on every build).
//   texgen --out DIR [--stamp FILE] [--list] [--sheet FILE.png]
// Writes DIR/Textures/<Group>/<Name>.png for each texture of the table at the bottom. Surfaces
// tile: their noise is periodic over the image. --list prints the names and writes nothing;
// --sheet also writes every texture side by side on a checkerboard, to look at them.
#define TOOLS_PNG_IMPLEMENTATION
#include "common/PngFile.h"

#include <algorithm>
#include <array>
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

// Single-precision pi; angles in this program are in radians.
constexpr float kPi = 3.14159265358979f;

// Held in two forms. Outside Canvas the colour is straight, with r, g and b independent of a.
// Inside Canvas's pixel store r, g and b are already multiplied by a. Mixing the two up darkens
// whatever is partly clear.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// Splits 0xRRGGBB into 0..1 channels: 0xff9a2e gives 255/255 = 1.0, 154/255 = 0.604 and 46/255 =
// 0.18. Bits above the low 24 are dropped, so alpha comes only from the second argument.
Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// Linear blend of all four channels, alpha included: t = 0 gives x and t = 1 gives y. t is not
// clamped here, so callers feeding stretched noise clamp it themselves, or the colour would
// overshoot.
Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Brightens or darkens without touching alpha. A channel may end above 1; it is kept so and
// clamped only when Canvas::Bytes makes the 8-bit values.
Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Serves both as a position and as a vector between positions, in image units with y growing
// downwards.
struct P {
    float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float k) { return {a.x * k, a.y * k}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }

// Signed distances in image units (0..1 across, y down); negative inside.
using Sdf = std::function<float(P)>;

// The lambdas of the shape functions capture by value, so a returned shape owns its numbers and
// stays valid after the call that built it has ended.
Sdf Circle(P c, float r) {
    return [=](P p) { return Len(p - c) - r; };
}
// The band is centred on radius r: half the width lies outside it and half inside. Ring(c, 0.32,
// 0.12) covers radii 0.26 to 0.38.
Sdf Ring(P c, float r, float width) {
    return [=](P p) { return std::fabs(Len(p - c) - r) - width * 0.5f; };
}
// half is the finished half-size, rounding included. The box is first shrunk by round and the
// distance then reduced by round, so the flat sides stay put and only the corners are cut. With
// half.x = 0.44 and round = 0.06, a point 0.44 to the side has d.x = 0.06, and 0.06 - 0.06 = 0
// puts it on the edge.
Sdf Box(P c, P half, float round = 0.0f) {
    return [=](P p) {
        P d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
        P outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        // Only one of the first two terms is non-zero at a time: the length counts outside the
        // shrunken box, the min gives the negative depth to the nearest side inside it.
        return Len(outside) + std::min(std::max(d.x, d.y), 0.0f) - round;
    };
}
// Squeezes the ellipse into a unit circle and scales the result back by the smaller radius. The
// zero line is exact, but away from it the value is not a true distance, which matters when it is
// given to Outline with a wide band.
Sdf Ellipse(P c, P radii) {
    // Close enough near the edge, which is all the anti-aliasing needs.
    return [=](P p) {
        P q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        return (Len(q) - 1.0f) * std::min(radii.x, radii.y);
    };
}
// A stroke with round ends: each end reaches width / 2 beyond its point. Strokes that share an end
// point therefore join without a notch.
Sdf Segment(P a, P b, float width) {
    return [=](P p) {
        P pa = p - a, ba = b - a;
        // h is how far along a-b the nearest point lies; the clamp keeps it on the stroke and so
        // makes the round ends. The tiny floor avoids 0 / 0 when a equals b, and the shape is then
        // a plain disc.
        float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return Len(pa - ba * h) - width * 0.5f;
    };
}
// Takes the corners in order, clockwise or not, and closes the outline itself. It needs at least
// one corner, since v[0] is read unconditionally. Hollow outlines such as stars and the lightning
// bolt work, because inside is decided by counting edge crossings.
Sdf Polygon(std::vector<P> v) {
    return [v](P p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1.0f;
        // j trails i by one and starts at the last corner, so the first pass handles the closing
        // edge. The step must set j before i moves on.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            P b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // Asks whether the edge crosses the height of p and on which side of p it does. The >=
            // against < makes each edge half-open, so a corner exactly at p's height is not
            // counted for both of its edges as a crossing. Each counted crossing flips the sign:
            // an odd number means inside, hence negative.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        // d has held the squared distance until here, so only one square root is taken per point
        // whatever the number of edges.
        return s * std::sqrt(d);
    };
}
// A point is inside when it is inside either shape, as the smaller distance is then negative. The
// parts become one shape, so Draw blends their shared pixels once, and an Outline follows the
// joint silhouette instead of the hidden borders.
Sdf Union(Sdf a, Sdf b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}
// Keeps the part of a that is outside b: negating b turns its inside out, and the larger value is
// negative only where both conditions hold. The order of the arguments matters.
Sdf Subtract(Sdf a, Sdf b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}
// Turns a filled shape into a line along its edge, half the width on either side. A shape outlined
// at 0.11 therefore grows by 0.055 all round.
Sdf Outline(Sdf a, float width) {
    return [=](P p) { return std::fabs(a(p)) - width * 0.5f; };
}
// Walks round the centre in half steps, alternating tip and notch: 5 points give 10 corners, 36
// degrees apart. As y grows downwards, the default turn of -90 degrees sets the first tip at the
// top. The result is in the order Polygon needs.
std::vector<P> StarPoints(P c, float outer, float inner, int points, float turn = -kPi / 2) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = turn + kPi * i / points;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}

// Small deterministic hash noise, periodic over `period` lattice cells so surfaces tile.
uint32_t Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the overflow here is wanted and gives the same
    // value everywhere. Changing a constant or a shift changes every noise-based image.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Uses the low 24 bits, which a float holds exactly, and divides by the largest of them, so both 0
// and 1 can come out.
float Hash01(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / 16777215.0f; }

// Blends the hashed values of the four lattice points around (x, y). Lattice coordinates wrap at
// period, so the noise repeats after that many cells. period must be above zero.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int ix, int iy) {
        // The double modulo also brings negative coordinates into 0..period-1: with period 4, -1
        // gives -1 + 4 = 3. At the far edge, cell 4 reads cell 0, which closes the tile.
        return Hash01(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    // Smoothstep weights, flat at both ends of a cell so that the lattice does not show as
    // creases: 0.25 becomes 0.156 and 0.5 stays 0.5.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Fractal noise in 0..1 at image position (u, v in 0..1), tiling over the image.
float Fbm(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    // Each octave has twice the cells and half the strength of the one before. Scaling u by the
    // same whole number that serves as period makes every octave tile by itself, and the seed step
    // of 101 keeps the octaves from sharing one pattern. Four octaves weigh 0.5 + 0.25 + 0.125 +
    // 0.0625 = 0.9375, and dividing by that brings the sum back to 0..1. octaves must be at least
    // 1.
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(u * period, v * period, period, seed + static_cast<uint32_t>(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

// A float image that painters fill from back to front: fill or Shade first, then Draw calls, each
// covering what came before. Pixels are stored premultiplied so that soft edges over a clear
// ground keep their colour; colours go in and come out straight.
class Canvas {
public:
    Canvas(int w, int h, Rgba fill) : _w(w), _h(h), _px(static_cast<size_t>(w) * h) {
        for (Rgba& p : _px) p = Premultiplied(fill);
    }
    int width() const { return _w; }
    int height() const { return _h; }

    // Paints a shape with anti-aliased edges.
    void Draw(const Sdf& shape, Rgba color) {
        // The pixel size is taken from the width alone. Shape distances are measured in 0..1 units
        // both ways, so on a canvas that is not square shapes stretch with it.
        const float pixel = 1.0f / static_cast<float>(_w);
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                P p{(x + 0.5f) / _w, (y + 0.5f) / _h};
                // Converts the distance to pixels and spreads the edge over one pixel: on the edge
                // coverage is 0.5, half a pixel inside it is 1, half a pixel outside it is 0. On a
                // 128-pixel canvas that half pixel is about 0.0039 units.
                float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
                if (coverage > 0) Blend(x, y, color, coverage);
            }
    }
    // Sets every pixel from a function of its position (u, v in 0..1).
    void Shade(const std::function<Rgba(float u, float v)>& f) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) _px[Index(x, y)] = Premultiplied(f((x + 0.5f) / _w, (y + 0.5f) / _h));
    }
    // Takes a straight colour and lays it over the stored premultiplied one. Half coverage of an
    // opaque red on a clear pixel stores r = 0.5, a = 0.5, and At divides that back to full red. x
    // and y must lie on the canvas; unlike At, this does not clamp them.
    void Blend(int x, int y, Rgba c, float coverage) {
        Rgba& d = _px[Index(x, y)];
        float a = c.a * coverage;
        d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    }
    // The straight-alpha colour of a pixel.
    Rgba At(int x, int y) const {
        Rgba p = _px[Index(std::clamp(x, 0, _w - 1), std::clamp(y, 0, _h - 1))];
        // A fully clear pixel has no colour to recover, so it is divided by 1 and comes out as its
        // stored values.
        float a = p.a > 1e-6f ? p.a : 1.0f;
        return {p.r / a, p.g / a, p.b / a, p.a};
    }
    // Makes the rows top to bottom as 8-bit r, g, b, a with straight alpha, four bytes a pixel.
    // Channels that shading pushed above 1 are clamped here.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        out.reserve(_px.size() * 4);
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (const Rgba& p : _px) {
            float a = p.a > 1e-6f ? p.a : 1.0f;
            out.insert(out.end(), {byte(p.r / a), byte(p.g / a), byte(p.b / a), byte(p.a)});
        }
        return out;
    }

private:
    // Applied to whatever enters the pixel store whole. Blend does the same multiplication itself,
    // with coverage included.
    static Rgba Premultiplied(Rgba c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * _w + x; }
    int _w, _h;
    std::vector<Rgba> _px;
};

// Rgba is opaque by default, so the zero alpha has to be written out. With it the marks and icons
// keep a see-through ground.
const Rgba kClear{0, 0, 0, 0};
const Rgba kInk = Hex(0x1c1c1c);
const Rgba kWhite = Hex(0xf4f1e8);

// ---- pictures: painted scenes the mark puzzles ask for, on an opaque ground ----

Canvas Sun() {
    Canvas c(128, 128, Hex(0x7ec8f0));
    // Twelve rays, 30 degrees apart. They start at radius 0.27, and even with their round ends
    // they stay clear of the disc's 0.22, so sky shows between.
    for (int i = 0; i < 12; ++i) {
        float a = kPi * 2 * i / 12;
        c.Draw(Segment({0.5f + std::cos(a) * 0.27f, 0.5f + std::sin(a) * 0.27f},
                       {0.5f + std::cos(a) * 0.43f, 0.5f + std::sin(a) * 0.43f}, 0.045f),
               Hex(0xffb000));
    }
    c.Draw(Circle({0.5f, 0.5f}, 0.22f), Hex(0xffd21f));
    c.Draw(Circle({0.43f, 0.45f}, 0.025f), kInk);
    c.Draw(Circle({0.57f, 0.45f}, 0.025f), kInk);
    // The smile is what is left of a ring when the box, which reaches down to y = 0.52, removes
    // its upper part.
    c.Draw(Subtract(Ring({0.5f, 0.5f}, 0.11f, 0.025f), Box({0.5f, 0.44f}, {0.2f, 0.08f})), kInk);
    return c;
}

Canvas House() {
    Canvas c(128, 128, Hex(0xa8dcf0));
    c.Draw(Box({0.5f, 0.92f}, {0.5f, 0.1f}), Hex(0x5aa845));
    c.Draw(Box({0.5f, 0.66f}, {0.27f, 0.2f}), Hex(0xe8c07a));
    c.Draw(Polygon({{0.16f, 0.48f}, {0.5f, 0.16f}, {0.84f, 0.48f}}), Hex(0xc0392b));
    c.Draw(Box({0.7f, 0.26f}, {0.04f, 0.08f}), Hex(0x6d4c41));
    c.Draw(Box({0.5f, 0.74f}, {0.07f, 0.12f}, 0.01f), Hex(0x7b4a24));
    c.Draw(Box({0.34f, 0.6f}, {0.07f, 0.06f}), Hex(0x3f7fbf));
    c.Draw(Box({0.66f, 0.6f}, {0.07f, 0.06f}), Hex(0x3f7fbf));
    // Frames come after the panes, because half of each outline lies on the pane and would be
    // painted over otherwise.
    c.Draw(Outline(Box({0.34f, 0.6f}, {0.07f, 0.06f}), 0.015f), kWhite);
    c.Draw(Outline(Box({0.66f, 0.6f}, {0.07f, 0.06f}), 0.015f), kWhite);
    return c;
}

Canvas Fish() {
    Canvas c(128, 128, Hex(0x1f6fb2));
    for (int i = 0; i < 4; ++i) c.Draw(Ring({0.18f + i * 0.2f, 0.12f + (i % 2) * 0.06f}, 0.03f, 0.012f), Hex(0xbfe6ff));
    // The tail goes in before the body, whose right end at x = 0.75 then hides the tail's tip at
    // 0.66.
    c.Draw(Polygon({{0.66f, 0.55f}, {0.92f, 0.33f}, {0.92f, 0.77f}}), Hex(0xf07b14));
    c.Draw(Ellipse({0.45f, 0.55f}, {0.3f, 0.19f}), Hex(0xff9a2e));
    c.Draw(Polygon({{0.38f, 0.38f}, {0.5f, 0.26f}, {0.56f, 0.4f}}), Hex(0xf07b14));
    c.Draw(Segment({0.55f, 0.42f}, {0.55f, 0.68f}, 0.02f), Hex(0xd0600a));
    c.Draw(Circle({0.27f, 0.51f}, 0.045f), kWhite);
    c.Draw(Circle({0.265f, 0.51f}, 0.022f), kInk);
    return c;
}

Canvas Tree() {
    Canvas c(128, 128, Hex(0xf2e8c9));
    c.Draw(Box({0.5f, 0.93f}, {0.5f, 0.08f}), Hex(0x7cb342));
    // The trunk starts at y = 0.52, well inside the crown that is drawn over it, so no gap can
    // show between them.
    c.Draw(Box({0.5f, 0.72f}, {0.06f, 0.2f}), Hex(0x7b4a24));
    Sdf crown = Union(Union(Circle({0.5f, 0.3f}, 0.2f), Circle({0.33f, 0.45f}, 0.16f)),
                      Union(Circle({0.67f, 0.45f}, 0.16f), Circle({0.5f, 0.5f}, 0.15f)));
    c.Draw(crown, Hex(0x2e8b3a));
    for (P p : {P{0.4f, 0.32f}, P{0.6f, 0.4f}, P{0.36f, 0.52f}, P{0.62f, 0.56f}, P{0.5f, 0.22f}})
        c.Draw(Circle(p, 0.03f), Hex(0xe53935));
    return c;
}

Canvas Heart() {
    Canvas c(128, 128, Hex(0xfbd3e0));
    Sdf heart = Union(Union(Circle({0.36f, 0.38f}, 0.18f), Circle({0.64f, 0.38f}, 0.18f)),
                      Polygon({{0.19f, 0.45f}, {0.81f, 0.45f}, {0.5f, 0.84f}}));
    c.Draw(heart, Hex(0xd81b45));
    c.Draw(Circle({0.31f, 0.33f}, 0.05f), Hex(0xff8aa8));
    return c;
}

Canvas Boat() {
    Canvas c(128, 128, Hex(0xcfe9f7));
    c.Draw(Box({0.5f, 0.88f}, {0.5f, 0.14f}), Hex(0x2b6cb0));
    // The hull's bottom at 0.8 lies below the water line at 0.74; drawn after the water, it stays
    // whole.
    c.Draw(Polygon({{0.16f, 0.66f}, {0.84f, 0.66f}, {0.72f, 0.8f}, {0.28f, 0.8f}}), Hex(0x8d3b1f));
    c.Draw(Segment({0.5f, 0.16f}, {0.5f, 0.66f}, 0.025f), Hex(0x4e342e));
    c.Draw(Polygon({{0.53f, 0.18f}, {0.53f, 0.6f}, {0.82f, 0.6f}}), kWhite);
    c.Draw(Polygon({{0.47f, 0.26f}, {0.47f, 0.6f}, {0.25f, 0.6f}}), Hex(0xffd54f));
    return c;
}

// A bare primed board waiting for a picture: grey, grimy, with a faded chalk question mark.
Canvas Blank() {
    Canvas c(128, 128, Hex(0x8a8a84));
    // Overwrites the plain fill with grime, so it must stay ahead of the frame and the chalk.
    c.Shade([](float u, float v) { return Mix(Hex(0x7a7a74), Hex(0x9c9b94), Fbm(u, v, 4, 4, 41u)); });
    c.Draw(Outline(Box({0.5f, 0.5f}, {0.44f, 0.44f}, 0.02f), 0.03f), Hex(0x5c5b56));
    const Rgba chalk = Hex(0xe8e6dc, 0.7f);
    // The hook of the question mark: the box removes the lower left quarter of the ring, and the
    // two strokes and the dot below continue from its open end.
    c.Draw(Subtract(Ring({0.5f, 0.36f}, 0.15f, 0.06f), Box({0.36f, 0.46f}, {0.14f, 0.1f})), chalk);
    c.Draw(Segment({0.57f, 0.49f}, {0.5f, 0.56f}, 0.06f), chalk);
    c.Draw(Segment({0.5f, 0.56f}, {0.5f, 0.64f}, 0.06f), chalk);
    c.Draw(Circle({0.5f, 0.77f}, 0.04f), chalk);
    return c;
}

// ---- marks: paint on a wall, on a clear ground ----

const Rgba kPaint = Hex(0xe02a1f);

Canvas MarkCross() {
    Canvas c(128, 128, kClear);
    // Joined before drawing, so the soft edges where the strokes cross are blended once, as for
    // one brush shape.
    c.Draw(Union(Segment({0.2f, 0.2f}, {0.8f, 0.8f}, 0.13f), Segment({0.8f, 0.2f}, {0.2f, 0.8f}, 0.13f)), kPaint);
    return c;
}
Canvas MarkCircle() {
    Canvas c(128, 128, kClear);
    c.Draw(Ring({0.5f, 0.5f}, 0.32f, 0.12f), kPaint);
    return c;
}
Canvas MarkTriangle() {
    Canvas c(128, 128, kClear);
    c.Draw(Outline(Polygon({{0.5f, 0.16f}, {0.86f, 0.8f}, {0.14f, 0.8f}}), 0.11f), kPaint);
    return c;
}
Canvas MarkSquare() {
    Canvas c(128, 128, kClear);
    c.Draw(Outline(Box({0.5f, 0.5f}, {0.3f, 0.3f}), 0.11f), kPaint);
    return c;
}
Canvas MarkArrow() {
    Canvas c(128, 128, kClear);
    // The shaft ends at x = 0.62, past the head's base at 0.56, so the two overlap and no seam
    // appears.
    c.Draw(Union(Box({0.38f, 0.5f}, {0.24f, 0.07f}), Polygon({{0.56f, 0.24f}, {0.9f, 0.5f}, {0.56f, 0.76f}})), kPaint);
    return c;
}
Canvas MarkTick() {
    Canvas c(128, 128, kClear);
    c.Draw(Union(Segment({0.16f, 0.52f}, {0.4f, 0.76f}, 0.13f), Segment({0.4f, 0.76f}, {0.84f, 0.24f}, 0.13f)),
           Hex(0x2fb344));
    return c;
}
Canvas MarkChicken() {
    Canvas c(128, 128, kClear);
    const Rgba paint = Hex(0xf5f5f5);
    c.Draw(Ellipse({0.48f, 0.56f}, {0.26f, 0.2f}), paint);
    c.Draw(Circle({0.7f, 0.32f}, 0.12f), paint);
    c.Draw(Polygon({{0.8f, 0.28f}, {0.93f, 0.33f}, {0.8f, 0.38f}}), Hex(0xffb300));
    c.Draw(Union(Circle({0.66f, 0.2f}, 0.04f), Circle({0.72f, 0.19f}, 0.04f)), kPaint);
    c.Draw(Circle({0.72f, 0.3f}, 0.02f), kInk);
    c.Draw(Polygon({{0.22f, 0.5f}, {0.12f, 0.36f}, {0.3f, 0.42f}}), paint);
    c.Draw(Union(Segment({0.42f, 0.74f}, {0.4f, 0.9f}, 0.03f), Segment({0.54f, 0.74f}, {0.56f, 0.9f}, 0.03f)),
           Hex(0xffb300));
    return c;
}
Canvas MarkSpider() {
    Canvas c(128, 128, kClear);
    const Rgba paint = Hex(0x141414);
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            // Legs run from top to bottom, and side mirrors them. The first has its knee at y =
            // 0.30 and its foot at 0.56, the last 0.60 and 0.89. They all start at the middle,
            // where the body drawn afterwards hides the joints.
            float y = 0.42f + i * 0.07f;
            P knee{0.5f + side * 0.26f, y - 0.12f + i * 0.03f};
            c.Draw(Union(Segment({0.5f, 0.5f}, knee, 0.035f),
                         Segment(knee, {0.5f + side * 0.42f, y + 0.14f + i * 0.04f}, 0.03f)),
                   paint);
        }
    c.Draw(Circle({0.5f, 0.58f}, 0.15f), paint);
    c.Draw(Circle({0.5f, 0.38f}, 0.09f), paint);
    c.Draw(Circle({0.46f, 0.36f}, 0.02f), kPaint);
    c.Draw(Circle({0.54f, 0.36f}, 0.02f), kPaint);
    return c;
}

// ---- icons of hand items, on a clear ground ----

Canvas IconCoin() {
    Canvas c(128, 128, kClear);
    // Built from the largest disc inwards: the second disc leaves 0.06 of the first visible as the
    // rim.
    c.Draw(Circle({0.5f, 0.5f}, 0.4f), Hex(0xb8860b));
    c.Draw(Circle({0.5f, 0.5f}, 0.34f), Hex(0xf2c230));
    c.Draw(Ring({0.5f, 0.5f}, 0.27f, 0.025f), Hex(0xc99a14));
    c.Draw(Box({0.5f, 0.5f}, {0.045f, 0.16f}, 0.02f), Hex(0xc99a14));
    c.Draw(Circle({0.38f, 0.36f}, 0.05f), Hex(0xfff0a0));
    return c;
}
Canvas IconGuitar() {
    Canvas c(128, 128, kClear);
    c.Draw(Segment({0.45f, 0.55f}, {0.82f, 0.18f}, 0.07f), Hex(0x5d3a1a));
    c.Draw(Box({0.86f, 0.14f}, {0.06f, 0.06f}, 0.02f), Hex(0x3e2510));
    Sdf body = Union(Circle({0.32f, 0.7f}, 0.2f), Circle({0.46f, 0.54f}, 0.14f));
    c.Draw(body, Hex(0xd9822b));
    // An outline of the union, so the line runs round the whole body and not through it where the
    // two circles overlap.
    c.Draw(Outline(body, 0.02f), Hex(0x7a3d0c));
    c.Draw(Circle({0.39f, 0.62f}, 0.06f), Hex(0x2a1a0a));
    c.Draw(Segment({0.26f, 0.76f}, {0.33f, 0.83f}, 0.04f), Hex(0x2a1a0a));
    for (float k : {-0.012f, 0.012f}) c.Draw(Segment({0.3f + k, 0.78f - k}, {0.84f + k, 0.16f - k}, 0.006f), Hex(0xe0e0e0));
    return c;
}
Canvas IconSpray() {
    Canvas c(128, 128, kClear);
    c.Draw(Box({0.4f, 0.62f}, {0.15f, 0.28f}, 0.05f), Hex(0xd32f2f));
    c.Draw(Box({0.4f, 0.58f}, {0.15f, 0.08f}), Hex(0xf5f5f5));
    c.Draw(Box({0.4f, 0.3f}, {0.09f, 0.05f}, 0.02f), Hex(0x9e9e9e));
    c.Draw(Box({0.46f, 0.23f}, {0.05f, 0.03f}), Hex(0x616161));
    // Nine drops in a skewed three by three grid: i % 3 moves along a row and i / 3 picks the row,
    // each also nudging the other axis. The last drop lands at (0.86, 0.34).
    for (int i = 0; i < 9; ++i)
        c.Draw(Circle({0.6f + (i % 3) * 0.1f + (i / 3) * 0.03f, 0.12f + (i / 3) * 0.09f + (i % 3) * 0.02f}, 0.02f),
               Hex(0xff7043));
    return c;
}
Canvas IconRadar() {
    Canvas c(128, 128, kClear);
    c.Draw(Circle({0.5f, 0.5f}, 0.42f), Hex(0x0b3d20));
    for (float r : {0.13f, 0.26f, 0.38f}) c.Draw(Ring({0.5f, 0.5f}, r, 0.015f), Hex(0x2ecc71));
    c.Draw(Union(Segment({0.5f, 0.1f}, {0.5f, 0.9f}, 0.01f), Segment({0.1f, 0.5f}, {0.9f, 0.5f}, 0.01f)), Hex(0x1e8449));
    // Partly clear, so the rings and cross lines drawn before it show through the sweep. The
    // bright line after it follows the sweep's leading edge exactly.
    c.Draw(Polygon({{0.5f, 0.5f}, {0.82f, 0.26f}, {0.88f, 0.4f}}), Hex(0x58d68d, 0.8f));
    c.Draw(Segment({0.5f, 0.5f}, {0.82f, 0.26f}, 0.02f), Hex(0xa9f5c4));
    c.Draw(Circle({0.66f, 0.64f}, 0.04f), Hex(0xff5252));
    return c;
}
Canvas IconLimbs() {
    Canvas c(128, 128, kClear);
    const Rgba skin = Hex(0xf0b890), shade = Hex(0xc98b62);
    // An arm bent at the elbow, and a leg with its foot.
    c.Draw(Union(Segment({0.14f, 0.2f}, {0.36f, 0.42f}, 0.1f), Segment({0.36f, 0.42f}, {0.3f, 0.72f}, 0.09f)), skin);
    c.Draw(Circle({0.3f, 0.78f}, 0.07f), skin);
    c.Draw(Circle({0.36f, 0.42f}, 0.02f), shade);
    c.Draw(Union(Segment({0.66f, 0.12f}, {0.7f, 0.48f}, 0.12f), Segment({0.7f, 0.48f}, {0.68f, 0.82f}, 0.1f)), skin);
    c.Draw(Box({0.76f, 0.86f}, {0.11f, 0.04f}, 0.03f), shade);
    return c;
}
Canvas IconAspirin() {
    Canvas c(128, 128, kClear);
    c.Draw(Segment({0.2f, 0.68f}, {0.52f, 0.36f}, 0.2f), Hex(0xe8e8e8));
    // The blue half starts at the midpoint of the white capsule and shares its upper end, so it
    // covers just that half. The outline then uses the full segment, or a line would run across
    // the join.
    c.Draw(Segment({0.36f, 0.52f}, {0.52f, 0.36f}, 0.2f), Hex(0x4a90d9));
    c.Draw(Outline(Segment({0.2f, 0.68f}, {0.52f, 0.36f}, 0.2f), 0.015f), Hex(0x8c8c8c));
    c.Draw(Circle({0.7f, 0.68f}, 0.17f), Hex(0xfafafa));
    c.Draw(Ring({0.7f, 0.68f}, 0.17f, 0.015f), Hex(0x8c8c8c));
    c.Draw(Segment({0.59f, 0.68f}, {0.81f, 0.68f}, 0.02f), Hex(0xb0b0b0));
    return c;
}
Canvas IconKey() {
    Canvas c(128, 128, kClear);
    const Rgba gold = Hex(0xe0b030), dark = Hex(0x9a7410);
    c.Draw(Ring({0.28f, 0.5f}, 0.14f, 0.08f), gold);
    c.Draw(Box({0.6f, 0.5f}, {0.26f, 0.045f}), gold);
    c.Draw(Box({0.76f, 0.6f}, {0.035f, 0.07f}), gold);
    c.Draw(Box({0.66f, 0.58f}, {0.03f, 0.05f}), gold);
    // A thin line in the middle of the gold band, which spans radii 0.10 to 0.18; it has to come
    // last to be seen.
    c.Draw(Ring({0.28f, 0.5f}, 0.14f, 0.015f), dark);
    return c;
}
Canvas IconBoost() {
    Canvas c(128, 128, kClear);
    c.Draw(Circle({0.5f, 0.5f}, 0.42f), Hex(0x1565c0));
    c.Draw(Polygon({{0.56f, 0.12f}, {0.28f, 0.56f}, {0.48f, 0.56f}, {0.42f, 0.88f}, {0.72f, 0.42f}, {0.52f, 0.42f}}),
           Hex(0xffeb3b));
    return c;
}

// ---- stars: a star of n points on a night tile ----

Canvas StarTile(int points) {
    Canvas c(128, 128, Hex(0x14203f));
    c.Draw(Ring({0.5f, 0.5f}, 0.44f, 0.02f), Hex(0x3a4f86));
    // Stars of up to four points get deeper notches, which keeps their arms slender. Table asks
    // for 4 to 8 points.
    float inner = points <= 4 ? 0.15f : 0.19f;
    c.Draw(Polygon(StarPoints({0.5f, 0.52f}, 0.38f, inner, points)), Hex(0xffd740));
    c.Draw(Outline(Polygon(StarPoints({0.5f, 0.52f}, 0.38f, inner, points)), 0.015f), Hex(0xffa000));
    return c;
}

// ---- number plates: a digit of seven segments on a white plate ----

Canvas Plate(int digit) {
    // Indexed by digit, one bit per segment: bit s lights seg[s], so the order of seg and the bit
    // order must change together. digit must be 0 to 9, as nothing here checks it.
    static const std::array<uint8_t, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    Canvas c(128, 128, kClear);
    c.Draw(Box({0.5f, 0.5f}, {0.44f, 0.46f}, 0.06f), Hex(0x202020));
    c.Draw(Box({0.5f, 0.5f}, {0.4f, 0.42f}, 0.04f), Hex(0xf6f3e6));
    // Left, right, top, middle and bottom lines of the digit, and the stroke width. Neighbouring
    // segments share end points, and their round ends fill the corners.
    const float l = 0.32f, r = 0.68f, t = 0.2f, m = 0.5f, b = 0.8f, w = 0.085f;
    // a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
    const std::array<std::array<P, 2>, 7> seg = {{{{{l, t}, {r, t}}}, {{{r, t}, {r, m}}}, {{{r, m}, {r, b}}},
                                                  {{{l, b}, {r, b}}}, {{{l, m}, {l, b}}}, {{{l, t}, {l, m}}},
                                                  {{{l, m}, {r, m}}}}};
    for (int s = 0; s < 7; ++s)
        if (kSegments[static_cast<size_t>(digit)] & (1 << s)) c.Draw(Segment(seg[s][0], seg[s][1], w), Hex(0x111111));
    for (P p : {P{0.14f, 0.14f}, P{0.86f, 0.14f}, P{0.14f, 0.86f}, P{0.86f, 0.86f}}) c.Draw(Circle(p, 0.025f), Hex(0x9e9e9e));
    return c;
}

// ---- surfaces of the places; every one tiles ----

Canvas Concrete() {
    // The fill colour never shows: Shade sets every pixel of the image right after.
    Canvas c(256, 256, kWhite);
    c.Shade([](float u, float v) {
        // Base period 8 with 5 octaves makes cells from 8 up to 128 across the image.
        float n = Fbm(u, v, 8, 5, 11);
        // On this 256-pixel canvas, u * 256 cut to a whole number is the pixel's own column, so
        // each speck is a single pixel. About 1.5 in 100 pixels pass the threshold and turn
        // darker.
        float speck = Hash01(static_cast<int>(u * 256), static_cast<int>(v * 256), 12) > 0.985f ? -0.12f : 0.0f;
        float k = 0.62f + (n - 0.5f) * 0.35f + speck;
        return Rgba{k, k * 0.98f, k * 0.95f, 1};
    });
    // Formwork seams, at the tile's edges so they meet across copies.
    c.Draw(Box({0.5f, 0.0f}, {0.5f, 0.006f}), Hex(0x6a6865, 0.6f));
    c.Draw(Box({0.5f, 1.0f}, {0.5f, 0.006f}), Hex(0x6a6865, 0.6f));
    // The crack stays well away from the edges, so it needs no matching part on the other side of
    // the tile.
    c.Draw(Segment({0.3f, 0.35f}, {0.38f, 0.48f}, 0.006f), Hex(0x4a4846, 0.7f));
    c.Draw(Segment({0.38f, 0.48f}, {0.36f, 0.6f}, 0.005f), Hex(0x4a4846, 0.7f));
    return c;
}

Canvas Tiles() {
    Canvas c(256, 256, kWhite);
    c.Shade([](float u, float v) {
        const int n = 4;
        int tx = static_cast<int>(u * n), ty = static_cast<int>(v * n);
        float fx = u * n - tx, fy = v * n - ty;
        // Distance to the nearest side of the tile, as a share of its width. Tiles are 64 pixels
        // wide, so 0.04 gives about 2.5 pixels of grout on each side, and two neighbours make a
        // joint of about 5. The image edge is a tile edge too, so copies meet in a normal joint.
        float grout = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
        float dirt = Fbm(u, v, 4, 4, 21);
        if (grout < 0.04f) {
            float k = 0.42f - dirt * 0.1f;
            return Rgba{k, k, k * 0.95f, 1};
        }
        // One hash per tile makes neighbours differ slightly while each stays even; the noise then
        // dulls them across the joints.
        float tint = 0.82f + Hash01(tx, ty, 22) * 0.1f - dirt * 0.18f;
        return Rgba{tint * 0.93f, tint * 0.97f, tint, 1};
    });
    return c;
}

Canvas RustedMetal() {
    Canvas c(256, 256, kWhite);
    c.Shade([](float u, float v) {
        float rust = Fbm(u, v, 4, 5, 31);
        float pits = Fbm(u, v, 32, 2, 32);
        Rgba metal = Hex(0x6b7072), orange = Hex(0x9a4a1c), dark = Hex(0x4a2410);
        // Stretches the middle of the noise: below 0.38 the metal is bare, and from about 0.71 it
        // is fully orange. Dark pits follow on top, from 0.6 up.
        Rgba col = Mix(metal, orange, std::clamp((rust - 0.38f) * 3.0f, 0.0f, 1.0f));
        col = Mix(col, dark, std::clamp((pits - 0.6f) * 2.5f, 0.0f, 0.8f));
        // Corrugation: ribs across the sheet.
        float rib = 0.88f + 0.12f * std::cos(u * 2 * kPi * 8);
        return Scale(col, rib);
    });
    for (float y : {0.06f, 0.94f})
        for (int i = 0; i < 8; ++i) {
            // The rivets sit at (i + 0.5) / 8, which is where the cosine above is lowest, so they
            // lie in the grooves between ribs. The small light spot up and to the left makes them
            // look raised.
            c.Draw(Circle({(i + 0.5f) / 8, y}, 0.012f), Hex(0x3a2a20));
            c.Draw(Circle({(i + 0.5f) / 8 - 0.003f, y - 0.003f}, 0.006f), Hex(0x8a7a70));
        }
    return c;
}

Canvas Wood() {
    Canvas c(256, 256, kWhite);
    c.Shade([](float u, float v) {
        const int planks = 4;
        int plank = static_cast<int>(u * planks);
        float fx = u * planks - plank;
        // A seed of its own for each plank, so the grain breaks off at every joint as between
        // separate boards.
        float warp = Fbm(u, v, 4, 3, 41 + static_cast<uint32_t>(plank));
        // Six bands across a plank, bent by the noise. plank shifts the wave as well, so boards do
        // not start in step.
        float grain = 0.5f + 0.5f * std::sin((fx * 6 + warp * 4) * 2 * kPi + plank);
        Rgba light = Hex(0xa8743f), darkWood = Hex(0x6e4522);
        Rgba col = Mix(darkWood, light, 0.35f + grain * 0.5f);
        col = Scale(col, 0.9f + Hash01(plank, 0, 42) * 0.2f);
        // Dark gaps on both sides of each plank also cover the image's left and right edges, where
        // the grain itself would not match.
        if (fx < 0.025f || fx > 0.975f) col = Hex(0x3a2412);
        return col;
    });
    return c;
}

Canvas Gravel() {
    Canvas c(256, 256, kWhite);
    c.Shade([](float u, float v) {
        // The nearest of a jittered grid of stones, wrapping at the edges.
        const int cells = 16;
        float x = u * cells, y = v * cells;
        int cx = static_cast<int>(x), cy = static_cast<int>(y);
        float best = 9, second = 9;
        int id = 0;
        // The three by three search always finds the nearest stone. Centres keep 0.2 from their
        // cell's sides, so the stone of the own cell is at most 1.13 away, while one two cells off
        // is at least 1.2 away. Widening the jitter would break this and leave visible cuts.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int gx = cx + dx, gy = cy + dy;
                // The wrapped cell feeds the hash and the unwrapped one gives the position. Past
                // the right edge, gx = 16 uses the jitter of column 0 but stands at 16, so the
                // stone cut by the edge continues in the next copy.
                int wx = (gx % cells + cells) % cells, wy = (gy % cells + cells) % cells;
                float px = gx + 0.2f + 0.6f * Hash01(wx, wy, 51), py = gy + 0.2f + 0.6f * Hash01(wx, wy, 52);
                float d = std::hypot(x - px, y - py);
                if (d < best) {
                    // The old nearest stone becomes the second before it is overwritten; swapping
                    // these lines would make both equal and the whole surface a gap.
                    second = best;
                    best = d;
                    // Made from the wrapped cell, so both parts of a stone that crosses the edge
                    // get the same tone below.
                    id = wy * cells + wx;
                } else if (d < second) {
                    second = d;
                }
            }
        // Midway between two stones the distances are equal and edge is 0, which gives the dark
        // gap. A difference of 0.25 or more counts as fully on the stone.
        float edge = std::clamp((second - best) * 4.0f, 0.0f, 1.0f);
        float tone = 0.35f + Hash01(id, 0, 53) * 0.3f;
        float k = tone * (0.45f + 0.55f * edge) * (0.8f + 0.4f * (1.0f - best));
        return Rgba{k * 1.02f, k * 0.97f, k * 0.9f, 1};
    });
    return c;
}

Canvas Rails() {
    Canvas c = Gravel();
    // Two sleepers across, two steel rails along: the tile repeats along the track (v).
    for (float y : {0.25f, 0.75f}) {
        // Sleepers at 0.25 and 0.75 are half a tile apart, and so are the last of one copy and the
        // first of the next.
        c.Draw(Box({0.5f, y}, {0.46f, 0.07f}, 0.01f), Hex(0x4b3420));
        c.Draw(Box({0.5f, y - 0.02f}, {0.44f, 0.015f}), Hex(0x5e4228));
    }
    for (float x : {0.3f, 0.7f}) {
        // The rails span the full height. The outermost pixel centres lie half a pixel inside the
        // ends, which Draw counts as full coverage, so no soft seam appears between copies.
        c.Draw(Box({x, 0.5f}, {0.035f, 0.5f}), Hex(0x5a5550));
        c.Draw(Box({x, 0.5f}, {0.015f, 0.5f}), Hex(0xb8b8b4));
    }
    return c;
}

// ---- the freight yard: the wagons' spray plates, the laptop's screen, the emptied coin box ----

// Lays `top` over `dst` (same size).
void Over(Canvas& dst, const Canvas& top) {
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            // Takes the nearest pixel of top, with the coordinates scaled to its size. At returns
            // straight colour, and alpha is passed on as coverage with the colour itself opaque,
            // so it is applied only once.
            Rgba p = top.At(x * top.width() / dst.width(), y * top.height() / dst.height());
            dst.Blend(x, y, {p.r, p.g, p.b, 1}, p.a);
        }
}

// A blot of spray paint with speckles round its edge; a wagon's kind is painted on one.
Canvas SprayBlot(Rgba paint, uint32_t seed) {
    Canvas c(128, 128, kClear);
    for (int i = 0; i < 48; ++i) {
        // The second argument of Hash01 numbers the random draws of one speckle: 0 angle, 1
        // radius, 2 size; the lobes below use 3 and 4. Reusing a number would tie two properties
        // together. The farthest speckle reaches 0.47 + 0.024, still on the canvas.
        float a = Hash01(i, 0, seed) * 2 * kPi, r = 0.38f + 0.09f * Hash01(i, 1, seed);
        c.Draw(Circle({0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r}, 0.008f + 0.016f * Hash01(i, 2, seed)), paint);
    }
    Sdf blot = Circle({0.5f, 0.5f}, 0.36f);
    for (int i = 0; i < 7; ++i) {
        float a = 2 * kPi * i / 7 + Hash01(i, 3, seed);
        // Each pass wraps the shape made so far, so the final blot tests eight circles for every
        // pixel. Lobes reach 0.40 to 0.45 from the middle, which breaks up the round edge and
        // swallows some speckles.
        blot = Union(blot, Circle({0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.3f}, 0.1f + 0.05f * Hash01(i, 4, seed)));
    }
    c.Draw(blot, paint);
    return c;
}

Canvas Sprayed(Rgba paint, uint32_t seed, const Canvas& mark) {
    Canvas c = SprayBlot(paint, seed);
    // The mark comes on a clear ground, so only its painted pixels cover the blot.
    Over(c, mark);
    return c;
}

// An unpainted plate: a faint stencilled frame round a question mark, asking for paint.
Canvas MarkStencil() {
    Canvas c(128, 128, Hex(0xb8b4a8, 0.35f));
    const Rgba stencil = Hex(0xe8e4d8, 0.85f);
    for (int i = 0; i < 4; ++i) {
        float t = 0.14f + i * 0.24f;
        for (P half : {P{0.09f, 0.025f}}) {
            c.Draw(Box({t + 0.09f, 0.08f}, half), stencil);
            c.Draw(Box({t + 0.09f, 0.92f}, half), stencil);
            // Swapping the halves turns the same dash upright for the two sides.
            c.Draw(Box({0.08f, t + 0.09f}, {half.y, half.x}), stencil);
            c.Draw(Box({0.92f, t + 0.09f}, {half.y, half.x}), stencil);
        }
    }
    c.Draw(Subtract(Ring({0.5f, 0.38f}, 0.14f, 0.08f), Box({0.38f, 0.5f}, {0.12f, 0.1f})), stencil);
    c.Draw(Segment({0.56f, 0.5f}, {0.5f, 0.6f}, 0.08f), stencil);
    c.Draw(Circle({0.5f, 0.76f}, 0.05f), stencil);
    return c;
}

// The laptop's screen once used: the yard's ten wagons seen from above, a red arrow over each.
Canvas LaptopMarks() {
    Canvas c(128, 96, Hex(0x0d2a4a));
    c.Draw(Box({0.5f, 0.08f}, {0.46f, 0.04f}), Hex(0x1c5a8a));
    for (int i = 0; i < 5; ++i) {
        // Five columns by two rows, at x = 0.14 to 0.86. Each arrow's tip stops at y - 0.11,
        // leaving 0.04 above the wagon's roof at y - 0.07.
        float x = 0.14f + i * 0.18f;
        for (float y : {0.36f, 0.78f}) {
            c.Draw(Box({x, y}, {0.07f, 0.07f}, 0.01f), Hex(0x9a4a1c));
            c.Draw(Polygon({{x - 0.04f, y - 0.2f}, {x + 0.04f, y - 0.2f}, {x, y - 0.11f}}), kPaint);
        }
    }
    c.Draw(Box({0.5f, 0.57f}, {0.46f, 0.012f}), Hex(0x8fa3b5));
    return c;
}

// The laptop's screen before it is used: a blue desktop with one window asking to be opened.
Canvas LaptopIdle() {
    Canvas c(128, 96, Hex(0x1c4f86));
    c.Draw(Box({0.5f, 0.94f}, {0.5f, 0.06f}), Hex(0x0f2f52));
    c.Draw(Box({0.5f, 0.45f}, {0.3f, 0.22f}, 0.02f), Hex(0xe8eef4));
    // The title bar's top edge is at 0.23, the same as the window's, so it must be drawn after the
    // window.
    c.Draw(Box({0.5f, 0.27f}, {0.3f, 0.04f}), Hex(0x3f7fbf));
    for (int i = 0; i < 3; ++i) c.Draw(Box({0.42f, 0.4f + i * 0.09f}, {0.16f, 0.015f}), Hex(0x8fa3b5));
    c.Draw(Box({0.7f, 0.58f}, {0.06f, 0.04f}, 0.01f), kPaint);
    return c;
}

// The coin box once empty: beaten grey steel, dented where the guitar struck it.
Canvas BeatenMetal() {
    Canvas c(128, 128, kWhite);
    c.Shade([](float u, float v) {
        float n = Fbm(u, v, 4, 4, 41);
        return Mix(Hex(0x3c3f42), Hex(0x5c6064), n);
    });
    for (P p : {P{0.3f, 0.35f}, P{0.68f, 0.3f}, P{0.5f, 0.7f}, P{0.24f, 0.78f}}) {
        c.Draw(Circle(p, 0.09f), Hex(0x2a2c2e));
        // The light ring is shifted up and to the left of the dark dent, so it reads as a rim
        // catching light.
        c.Draw(Ring({p.x - 0.01f, p.y - 0.01f}, 0.08f, 0.012f), Hex(0x7a7e82));
    }
    return c;
}

// name is the path below Textures without the extension. make paints only when called, so listing
// the names costs no drawing.
struct Entry {
    const char* name;
    std::function<Canvas()> make;
};

// The Inspector's monster hide: dark red scales. Its material stays white so the boss's colour
// tweens (anger, frost) tint it and "white" brings the hide back.
// ---- scene 13, the star and the magic places: the face that jumps out of a scare wagon ----

// A pale face with black hollow eyes and a gaping mouth, filling a dark picture.
Canvas C3L3ScareFace() {
    Canvas c(256, 256, Hex(0x050303));
    c.Shade([](float u, float v) {
        float d = Len(P{u - 0.5f, v - 0.5f});
        // Dark red in the middle fading to near black: the clamp is reached about 0.56 from the
        // centre, so only the corners are flat.
        return Mix(Hex(0x3a0606), Hex(0x050303), std::clamp(d * 1.8f, 0.0f, 1.0f));
    });
    const Rgba skin = Hex(0xd8d2c4), shadow = Hex(0x8a8376), hollow = Hex(0x060606), blood = Hex(0x8b0000);
    c.Draw(Ellipse({0.5f, 0.52f}, {0.3f, 0.4f}), skin);
    c.Draw(Ellipse({0.5f, 0.66f}, {0.24f, 0.2f}), Scale(skin, 0.9f));
    c.Draw(Ellipse({0.37f, 0.42f}, {0.09f, 0.11f}), shadow);
    c.Draw(Ellipse({0.63f, 0.42f}, {0.09f, 0.11f}), shadow);
    // Smaller than the sockets and 0.01 lower, so more of the shadow shows above each eye than
    // below.
    c.Draw(Ellipse({0.37f, 0.43f}, {0.065f, 0.085f}), hollow);
    c.Draw(Ellipse({0.63f, 0.43f}, {0.065f, 0.085f}), hollow);
    c.Draw(Circle({0.37f, 0.44f}, 0.012f), Hex(0xff2a1a));
    c.Draw(Circle({0.63f, 0.44f}, 0.012f), Hex(0xff2a1a));
    c.Draw(Polygon({{0.5f, 0.5f}, {0.47f, 0.6f}, {0.53f, 0.6f}}), shadow);
    c.Draw(Ellipse({0.5f, 0.76f}, {0.12f, 0.13f}), hollow);
    for (int i = 0; i < 5; ++i) {
        float x = 0.41f + 0.045f * static_cast<float>(i);
        // Upper teeth point down from 0.65, lower ones up from 0.87, both within the mouth's 0.63
        // to 0.89. They come after the mouth, which would hide them.
        c.Draw(Polygon({{x - 0.018f, 0.65f}, {x + 0.018f, 0.65f}, {x, 0.7f}}), skin);
        c.Draw(Polygon({{x - 0.018f, 0.87f}, {x + 0.018f, 0.87f}, {x, 0.82f}}), skin);
    }
    c.Draw(Segment({0.44f, 0.86f}, {0.43f, 0.97f}, 0.012f), blood);
    c.Draw(Segment({0.57f, 0.87f}, {0.585f, 0.95f}, 0.01f), blood);
    return c;
}

Canvas MonsterSkin() {
    Canvas c(256, 256, kWhite);
    c.Shade([](float u, float v) {
        float blotch = Fbm(u, v, 4, 4, 61);
        // Every second column of scales is shifted by half a scale. There are 16 columns, an even
        // number, so the shifted last one meets the unshifted first one of the next copy and the
        // pattern still tiles.
        float x = u * 16, y = v * 16 + (static_cast<int>(u * 16) % 2) * 0.5f;
        float scale = std::hypot(x - std::floor(x) - 0.5f, y - std::floor(y) - 0.5f);
        Rgba deep = Hex(0x4a0a16), light = Hex(0x7a1a22);
        Rgba col = Mix(deep, light, std::clamp(blotch * 1.3f - 0.2f, 0.0f, 1.0f));
        // Bright in the middle of a scale and darker towards its rim: the factor is 1.05 up to
        // 0.19 from the centre and falls to about 0.76 at the corners of a cell.
        return Scale(col, 1.05f - 0.35f * std::clamp(scale * 1.6f - 0.3f, 0.0f, 1.0f));
    });
    return c;
}

// ---- scene 6: the Jacks' wanted things ----

Canvas IconC2Spanner() {
    Canvas c(128, 128, kClear);
    const Rgba steel = Hex(0xb0bec5), dark = Hex(0x607d8b);
    c.Draw(Segment({0.3f, 0.7f}, {0.7f, 0.3f}, 0.09f), steel);
    c.Draw(Subtract(Circle({0.74f, 0.26f}, 0.15f), Box({0.8f, 0.2f}, {0.07f, 0.05f})), steel);
    c.Draw(Circle({0.26f, 0.74f}, 0.13f), steel);
    c.Draw(Ring({0.26f, 0.74f}, 0.06f, 0.02f), dark);
    return c;
}
Canvas IconC2Pill() {
    Canvas c(128, 128, kClear);
    c.Draw(Segment({0.3f, 0.65f}, {0.5f, 0.45f}, 0.19f), Hex(0xd32f2f));
    c.Draw(Segment({0.5f, 0.45f}, {0.7f, 0.25f}, 0.19f), Hex(0xef5350));
    c.Draw(Outline(Segment({0.3f, 0.65f}, {0.7f, 0.25f}, 0.19f), 0.015f), Hex(0x7f0000));
    c.Draw(Circle({0.42f, 0.47f}, 0.04f), Hex(0xffcdd2));
    return c;
}
Canvas IconC2ZombieHand() {
    Canvas c(128, 128, kClear);
    const Rgba green = Hex(0x7cb342), dark = Hex(0x33691e);
    c.Draw(Box({0.5f, 0.62f}, {0.17f, 0.16f}), green);
    for (int k = 0; k < 4; ++k) {
        // Four fingers, 0.087 apart; k % 2 lets every second one end 0.03 lower.
        float x = 0.37f + 0.087f * static_cast<float>(k);
        c.Draw(Segment({x, 0.5f}, {x, 0.2f + 0.03f * static_cast<float>(k % 2)}, 0.035f), green);
    }
    c.Draw(Segment({0.33f, 0.62f}, {0.2f, 0.45f}, 0.035f), green);
    c.Draw(Box({0.5f, 0.84f}, {0.12f, 0.06f}), Hex(0x8e2424));
    c.Draw(Outline(Box({0.5f, 0.62f}, {0.17f, 0.16f}), 0.012f), dark);
    return c;
}
Canvas IconC2Joystick() {
    Canvas c(128, 128, kClear);
    const Rgba body = Hex(0x37474f);
    c.Draw(Box({0.5f, 0.55f}, {0.34f, 0.16f}), body);
    c.Draw(Circle({0.2f, 0.62f}, 0.14f), body);
    c.Draw(Circle({0.8f, 0.62f}, 0.14f), body);
    c.Draw(Box({0.3f, 0.52f}, {0.08f, 0.025f}), Hex(0xeceff1));
    c.Draw(Box({0.3f, 0.52f}, {0.025f, 0.08f}), Hex(0xeceff1));
    c.Draw(Circle({0.68f, 0.48f}, 0.035f), Hex(0xe53935));
    c.Draw(Circle({0.76f, 0.56f}, 0.035f), Hex(0x43a047));
    c.Draw(Circle({0.6f, 0.56f}, 0.035f), Hex(0x1e88e5));
    c.Draw(Circle({0.68f, 0.64f}, 0.035f), Hex(0xfdd835));
    return c;
}
Canvas IconC2Headphones() {
    Canvas c(128, 128, kClear);
    // The box removes everything below y = 0.52, the ring's centre, which leaves the arch. The ear
    // cups at x = 0.21 and 0.79 then cover its ends.
    c.Draw(Subtract(Ring({0.5f, 0.52f}, 0.3f, 0.05f), Box({0.5f, 0.8f}, {0.4f, 0.28f})), Hex(0x212121));
    c.Draw(Box({0.21f, 0.64f}, {0.08f, 0.13f}), Hex(0xe91e63));
    c.Draw(Box({0.79f, 0.64f}, {0.08f, 0.13f}), Hex(0xe91e63));
    return c;
}
Canvas IconC2RubberChicken() {
    Canvas c(128, 128, kClear);
    const Rgba yellow = Hex(0xfdd835);
    c.Draw(Segment({0.25f, 0.6f}, {0.7f, 0.6f}, 0.13f), yellow);
    c.Draw(Segment({0.7f, 0.6f}, {0.75f, 0.3f}, 0.06f), yellow);
    c.Draw(Circle({0.76f, 0.26f}, 0.09f), yellow);
    c.Draw(Polygon({{0.84f, 0.24f}, {0.95f, 0.28f}, {0.84f, 0.31f}}), Hex(0xff7043));
    c.Draw(Circle({0.74f, 0.14f}, 0.04f), Hex(0xe53935));
    c.Draw(Circle({0.78f, 0.24f}, 0.015f), Hex(0x212121));
    return c;
}

// ---- level 10, the depot hall: the turntable the Inspector waits on ----

// The turntable from above, for a cylinder's cap: a steel deck of radial plates, the bridge's
// two rails across, the pivot in the middle and the ring rail it turns on. White-based like the
// arena floor, so the slam's red flash shows on it.
Canvas C2L5Turntable() {
    Canvas c(512, 512, Hex(0x1a1a1a));
    c.Shade([](float u, float v) {
        float dx = u - 0.5f, dy = v - 0.5f;
        // Doubled so that 1 is the rim; the shapes drawn later use plain image units, so their
        // 0.47 is 0.94 here.
        float r = std::sqrt(dx * dx + dy * dy) * 2.0f;  // 1 at the disc's edge
        float a = std::atan2(dy, dx);
        float n = Fbm(u, v, 8, 4, 71);
        // The corners outside the disc get one flat colour and skip the deck pattern.
        if (r > 0.985f) return Hex(0x262626);
        // Radial deck plates with dark seams between them.
        float plate = a / (2 * kPi) * 24.0f;
        // Distance to the nearest whole plate, in plates of 15 degrees. Where atan2 jumps from pi
        // to -pi, the plate number goes from 12 to -12; both are whole, so the jump falls on a
        // seam and is not seen.
        float seam = std::fabs(plate - std::round(plate));
        Rgba steel = Mix(Hex(0x4e5356), Hex(0x6a6f72), n);
        steel = Mix(steel, Hex(0x6b3a1c), std::clamp((Fbm(u, v, 4, 4, 72) - 0.55f) * 2.5f, 0.0f, 0.6f));
        if (seam < 0.03f) steel = Scale(steel, 0.55f);
        // Tread rings across the plates.
        if (std::fabs(std::fmod(r * 14.0f, 1.0f) - 0.5f) < 0.04f) steel = Scale(steel, 0.8f);
        return steel;
    });
    // The ring rail at the edge and the pit's lip.
    c.Draw(Ring({0.5f, 0.5f}, 0.47f, 0.018f), Hex(0x9a9a96));
    // A narrow bright line on the wider dull one gives the rail a worn top; the two straight rails
    // below are made the same way.
    c.Draw(Ring({0.5f, 0.5f}, 0.47f, 0.006f), Hex(0xc8c8c4));
    // The bridge: sleepers and the two rails across, along v.
    for (int i = 0; i < 13; ++i) {
        // Thirteen sleepers from y = 0.08 to 0.92, just inside the rails' ends at 0.06 and 0.94.
        float y = 0.08f + i * 0.07f;
        c.Draw(Box({0.5f, y}, {0.09f, 0.012f}, 0.003f), Hex(0x3b2a1a));
    }
    for (float x : {0.455f, 0.545f}) {
        c.Draw(Box({x, 0.5f}, {0.008f, 0.44f}), Hex(0x4a4744));
        c.Draw(Box({x, 0.5f}, {0.004f, 0.44f}), Hex(0xc0c0bc));
    }
    // The pivot: a bolted hub.
    c.Draw(Circle({0.5f, 0.5f}, 0.05f), Hex(0x2e3032));
    c.Draw(Ring({0.5f, 0.5f}, 0.04f, 0.006f), Hex(0x8a8e90));
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        c.Draw(Circle({0.5f + std::cos(a) * 0.04f, 0.5f + std::sin(a) * 0.04f}, 0.005f), Hex(0xa0a4a6));
    }
    // Warning paint on the deck's rim.
    for (int i = 0; i < 24; i += 2) {
        // Stepping i by two sets a dash every 30 degrees. Each is a straight stroke over 7.5
        // degrees, short enough to pass for an arc, and the deck shows between them.
        float a0 = i * kPi / 12;
        P from{0.5f + std::cos(a0) * 0.43f, 0.5f + std::sin(a0) * 0.43f};
        P to{0.5f + std::cos(a0 + kPi / 24) * 0.43f, 0.5f + std::sin(a0 + kPi / 24) * 0.43f};
        c.Draw(Segment(from, to, 0.014f), Hex(0xd8b02a, 0.85f));
    }
    return c;
}

// ---- scene 11, the road: the plate of each stretch, before and after its marks are painted ----

// A road sign of dark slate with a white rim; the stretch's count is written over its middle,
// and the stencil in its corner says what the count is of.
Canvas RoadPlate(Rgba board, bool done) {
    Canvas c(256, 128, board);
    // The seed differs between the two states, so the finished plate is not just the open one in
    // another colour. Capturing by reference is fine because Shade has finished with the function
    // when it returns.
    c.Shade([&](float u, float v) { return Scale(board, 0.9f + 0.2f * Fbm(u, v, 4, 4, done ? 72 : 71)); });
    // One unit is 256 pixels across but 128 down, so this 0.02 rim is about 5 pixels wide at the
    // sides and 2.5 at the top and bottom.
    c.Draw(Outline(Box({0.5f, 0.5f}, {0.46f, 0.42f}, 0.04f), 0.02f), kWhite);
    if (done) {
        c.Draw(Union(Segment({0.08f, 0.55f}, {0.14f, 0.7f}, 0.05f), Segment({0.14f, 0.7f}, {0.24f, 0.3f}, 0.05f)), kWhite);
        // The left tick moved right by 0.68. Between them, x from about 0.27 to 0.73 stays free
        // for the count.
        c.Draw(Union(Segment({0.76f, 0.55f}, {0.82f, 0.7f}, 0.05f), Segment({0.82f, 0.7f}, {0.92f, 0.3f}, 0.05f)), kWhite);
    } else {
        c.Draw(Outline(Box({0.15f, 0.5f}, {0.06f, 0.12f}), 0.012f), Hex(0xe8e4d8, 0.8f));
        c.Draw(Outline(Box({0.85f, 0.5f}, {0.06f, 0.12f}), 0.012f), Hex(0xe8e4d8, 0.8f));
    }
    return c;
}

// ---- scene 14, the sound-wagon yard: the speaker sign over each wagon's button, the notes on
// the board by the door ----

Canvas IconC3L4Speaker() {
    Canvas c(128, 128, Hex(0xf2efe6));
    const Rgba ink = Hex(0x202020);
    c.Draw(Ring({0.5f, 0.5f}, 0.46f, 0.03f), ink);
    c.Draw(Box({0.27f, 0.5f}, {0.07f, 0.1f}), ink);
    // Starts at x = 0.32, inside the box that ends at 0.34, so the cone and the box make one
    // shape.
    c.Draw(Polygon({{0.32f, 0.4f}, {0.48f, 0.26f}, {0.48f, 0.74f}, {0.32f, 0.6f}}), ink);
    // Two waves going out to the right.
    for (float r : {0.14f, 0.25f})
        c.Draw(Subtract(Ring({0.5f, 0.5f}, r, 0.035f), Box({0.38f, 0.5f}, {0.2f, 0.5f})), ink);
    return c;
}
Canvas IconC3L4Notes() {
    Canvas c(128, 128, kClear);
    const Rgba gold = Hex(0xf5d76e);
    c.Draw(Ellipse({0.3f, 0.74f}, {0.1f, 0.075f}), gold);
    c.Draw(Ellipse({0.7f, 0.66f}, {0.1f, 0.075f}), gold);
    c.Draw(Segment({0.385f, 0.74f}, {0.385f, 0.22f}, 0.025f), gold);
    c.Draw(Segment({0.785f, 0.66f}, {0.785f, 0.14f}, 0.025f), gold);
    // The beam is drawn last, over the upper ends of both stems, and slopes as the right note sits
    // higher.
    c.Draw(Polygon({{0.37f, 0.2f}, {0.8f, 0.12f}, {0.8f, 0.22f}, {0.37f, 0.3f}}), gold);
    return c;
}

// The one list behind --list, the files written and the sheet, whose order follows it. A name is
// also a file path, so a repeated one would overwrite the earlier image. A new texture needs only
// its painter and an entry here.
std::vector<Entry> Table() {
    std::vector<Entry> t = {
        {"Pictures/Sun", Sun},           {"Pictures/House", House},
        {"Pictures/Fish", Fish},         {"Pictures/Tree", Tree},
        {"Pictures/Heart", Heart},       {"Pictures/Boat", Boat},
        {"Pictures/Blank", Blank},
        {"Marks/Cross", MarkCross},      {"Marks/Circle", MarkCircle},
        {"Marks/Triangle", MarkTriangle}, {"Marks/Square", MarkSquare},
        {"Marks/Arrow", MarkArrow},      {"Marks/Tick", MarkTick},
        {"Marks/Chicken", MarkChicken},  {"Marks/Spider", MarkSpider},
        {"Icons/Coin", IconCoin},        {"Icons/Guitar", IconGuitar},
        {"Icons/Spray", IconSpray},      {"Icons/Radar", IconRadar},
        {"Icons/Limbs", IconLimbs},      {"Icons/Aspirin", IconAspirin},
        {"Icons/Key", IconKey},          {"Icons/Boost", IconBoost},
        {"Marks/Stencil", MarkStencil},
        {"Marks/SprayedCross", [] { return Sprayed(kWhite, 51, MarkCross()); }},
        {"Marks/SprayedCoin", [] { return Sprayed(Hex(0x1f2a33), 52, IconCoin()); }},
        {"Marks/SprayedChicken", [] { return Sprayed(Hex(0xc62828), 53, MarkChicken()); }},
        {"Marks/SprayedSpider", [] { return Sprayed(Hex(0xf2d33c), 54, MarkSpider()); }},
        {"Screens/LaptopIdle", LaptopIdle},     {"Screens/LaptopMarks", LaptopMarks},
        {"Surfaces/BeatenMetal", BeatenMetal},
        {"Surfaces/Concrete", Concrete}, {"Surfaces/Tiles", Tiles},
        {"Surfaces/RustedMetal", RustedMetal}, {"Surfaces/Wood", Wood},
        {"Surfaces/Gravel", Gravel},     {"Surfaces/Rails", Rails},
        {"Surfaces/MonsterSkin", MonsterSkin},
        // scene 6: the Jacks' wanted things
        {"Icons/C2L1/Spanner", IconC2Spanner},       {"Icons/C2L1/Pill", IconC2Pill},
        {"Icons/C2L1/ZombieHand", IconC2ZombieHand}, {"Icons/C2L1/Joystick", IconC2Joystick},
        {"Icons/C2L1/Headphones", IconC2Headphones}, {"Icons/C2L1/RubberChicken", IconC2RubberChicken},
        // level 10, the depot hall
        {"Surfaces/C2L5Turntable", C2L5Turntable},
        // scene 11, the road
        {"Road/PlateOpen", [] { return RoadPlate(Hex(0x23303c), false); }},
        {"Road/PlateDone", [] { return RoadPlate(Hex(0x1f6b32), true); }},
        // scene 14, the sound-wagon yard
        {"Icons/C3L4/Speaker", IconC3L4Speaker},     {"Icons/C3L4/Notes", IconC3L4Notes},
    };
    static const std::array<const char*, 5> kStars = {"Stars/Star4", "Stars/Star5", "Stars/Star6", "Stars/Star7",
                                                      "Stars/Star8"};
    // i is captured by value because make runs long after this loop has ended. The names must stay
    // in step with 4 + i: index 0 is the four-pointed star.
    for (int i = 0; i < 5; ++i) t.push_back({kStars[static_cast<size_t>(i)], [i] { return StarTile(4 + i); }});
    static const std::array<const char*, 10> kPlates = {"Plates/Plate0", "Plates/Plate1", "Plates/Plate2", "Plates/Plate3",
                                                        "Plates/Plate4", "Plates/Plate5", "Plates/Plate6", "Plates/Plate7",
                                                        "Plates/Plate8", "Plates/Plate9"};
    // The index is both the digit and the place of its name, so the order of the names matters
    // here too.
    for (int d = 0; d < 10; ++d) t.push_back({kPlates[static_cast<size_t>(d)], [d] { return Plate(d); }});
    // scene 13, the star and the magic places
    t.push_back({"C3L3/ScareFace", C3L3ScareFace});
    return t;
}

}  // namespace

// Every texture scaled into a 128-pixel cell, over a checkerboard that shows what is clear.
Canvas Sheet(const std::vector<Entry>& table) {
    // Rounds up, so a part-filled last row still gets its cells: 65 entries in 8 columns give 72 /
    // 8 = 9 rows.
    const int cell = 128, columns = 8, rows = static_cast<int>((table.size() + columns - 1) / columns);
    Canvas sheet(cell * columns, cell * rows, kWhite);
    sheet.Shade([&](float u, float v) {
        // Squares of 16 pixels; the two indexes added are odd or even by turns, which makes the
        // board.
        int x = static_cast<int>(u * cell * columns) / 16, y = static_cast<int>(v * cell * rows) / 16;
        return (x + y) % 2 ? Hex(0x9a9a9a) : Hex(0xd0d0d0);
    });
    for (size_t i = 0; i < table.size(); ++i) {
        // Paints the texture anew; the seeds are fixed, so it matches the file written before.
        Canvas c = table[i].make();
        int ox = static_cast<int>(i % columns) * cell, oy = static_cast<int>(i / columns) * cell;
        // The 4-pixel margin on each side separates neighbours and leaves 120 pixels for the
        // picture.
        for (int y = 4; y < cell - 4; ++y)
            for (int x = 4; x < cell - 4; ++x) {
                // Nearest-pixel scaling to 120 by 120, so a texture that is not square appears
                // stretched. At x = 123, a 512-pixel image is read at 119 * 512 / 120 = 507,
                // inside its width.
                Rgba p = c.At((x - 4) * c.width() / (cell - 8), (y - 4) * c.height() / (cell - 8));
                sheet.Blend(ox + x, oy + y, {p.r, p.g, p.b, 1}, p.a);
            }
    }
    return sheet;
}

int main(int argc, char** argv) {
    fs::path out, stamp, sheet;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value fails this test and ends up in the unknown-argument
        // branch. When an option is repeated, the last one counts.
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--stamp" && i + 1 < argc) stamp = argv[++i];
        else if (a == "--list") list = true;
        else if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else {
            std::cerr << "texgen: unknown argument '" << a << "'\nusage: texgen --out DIR [--stamp FILE] [--list] [--sheet FILE.png]\n";
            return 1;
        }
    }
    const std::vector<Entry> table = Table();
    // Checked before --out, so the names can be listed without a directory. --sheet and --stamp
    // have no effect then.
    if (list) {
        for (const Entry& e : table) std::cout << "Textures/" << e.name << "\n";
        return 0;
    }
    if (out.empty()) {
        std::cerr << "texgen: --out DIR is needed\n";
        return 1;
    }
    // Stops at the first image that cannot be written. Those already written stay on disk, but the
    // stamp does not get touched.
    for (const Entry& e : table) {
        Canvas c = e.make();
        fs::path path = out / "Textures" / (std::string(e.name) + ".png");
        if (!tools::WritePng(path, c.width(), c.height(), c.Bytes())) {
            std::cerr << "texgen: " << path.string() << ": cannot be written\n";
            return 1;
        }
    }
    // Comes after the textures and counts like them: if the sheet fails, there is no new stamp
    // either.
    if (!sheet.empty()) {
        Canvas c = Sheet(table);
        if (!tools::WritePng(sheet, c.width(), c.height(), c.Bytes())) {
            std::cerr << "texgen: " << sheet.string() << ": cannot be written\n";
            return 1;
        }
    }
    // Kept last, so that the stamp is written only once every image has been, and a build relying
    // on it runs the tool again after a failure.
    if (!stamp.empty()) std::ofstream(stamp) << table.size() << " textures\n";
    return 0;
}
