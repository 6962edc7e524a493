/*
 * Turns the enabled root canvases, lowest sorting order first, into coloured and textured quads in
 * a single batch. Draw gathers the tints of the selectables, DrawCanvas settles which camera a
 * canvas uses, and DrawTree walks its transforms, parents before children. DrawImage and DrawText
 * compute corners in the local units of the rectangle and pass them through a map function that
 * places them on the screen. The drawing methods rely on _tints, rebuilt at the start of Draw, and
 * on running between the Begin and End of _batch.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.0f;

// Where a ray from `c` (inside or on the unit square) along angle `a` leaves the square.
Vector2 Exit(Vector2 c, float a) {
    // Each side the ray heads towards gives a distance, and the smallest is where it leaves. From
    // (0.5, 0.5) at angle 0 only the right side counts: t = 0.5, giving (1, 0.5). The 1e-6 limits
    // keep a ray parallel to a side from dividing by almost zero.
    const Vector2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    if (t > 1e8f) t = 0.0f;
    // Clamping removes rounding errors, so the point can also serve as a texture coordinate
    // without leaving the sprite.
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// Draws a widget's pieces, shifted by `offset` (outlines) and optionally in one flat colour.
struct Pass {
    Vector2 offset;
    // Empty for the widget's own pass, which keeps its computed colour.
    std::optional<Color> flat;
};

}  // namespace

// Returns the filled part of the unit square as an outline: four corners for the straight methods,
// or for the radial ones a centre followed by border points in rising angle. An amount of 0 or
// less gives an empty list, which callers must check for.
std::vector<Vector2> UiRenderer::FillShape(int method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // The double remainder brings negative origins into 0..3 too, so -1 becomes 3 and the table
    // lookups below stay in bounds.
    origin = ((origin % 4) + 4) % 4;
    if (amount <= 0.0f) return {};
    if (method == static_cast<int>(FillMethod::Horizontal)) {
        // Origin 0: from the left, 1: from the right.
        const float x0 = origin == 1 ? 1.0f - amount : 0.0f, x1 = origin == 1 ? 1.0f : amount;
        return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
    }
    if (method == static_cast<int>(FillMethod::Vertical)) {
        // Origin 0: from the bottom, 1: from the top.
        const float y0 = origin == 1 ? 1.0f - amount : 0.0f, y1 = origin == 1 ? 1.0f : amount;
        return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
    }
    float range = 360.0f, start = 0.0f;
    Vector2 centre(0.5f, 0.5f);
    if (method == static_cast<int>(FillMethod::Radial90)) {
        // Corners: bottom-left, top-left, top-right, bottom-right.
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Degrees at which a clockwise sweep begins, matching the corners by index. From the
        // bottom-left corner it runs from 90 (straight up) down to 0 (right), which covers the
        // whole square.
        const float starts[4] = {90, 0, -90, -180};
        range = 90;
        centre = corners[origin];
        start = starts[origin];
    } else if (method == static_cast<int>(FillMethod::Radial180)) {
        // Edge middles: bottom, left, top, right.
        const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[4] = {180, 90, 0, -90};
        range = 180;
        centre = mids[origin];
        start = starts[origin];
    } else {
        // From the bottom, right, top or left.
        const float starts[4] = {-90, 0, 90, 180};
        start = starts[origin];
    }
    // Clockwise sweeps run to smaller angles; counter-clockwise ones start at the far end.
    const float sweep = range * amount;
    // The angles always satisfy from <= to, whatever the direction. For Radial90 at origin 0 with
    // amount 0.5, clockwise gives 45..90 and counter-clockwise 0..45.
    float from = clockwise ? start - sweep : start - range;
    float to = clockwise ? start : start - range + sweep;
    std::vector<float> angles;
    for (float a = from; a < to; a += 5.0f) angles.push_back(a);
    // The end is added separately because the 5 degree steps rarely land on it: a sweep of 81..90
    // gives 81, 86 and then 90.
    angles.push_back(to);
    // The square's corners inside the sweep keep it square.
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vector2 k : corners) {
        const Vector2 d = k - centre;
        // A Radial90 centre is itself a corner and has no direction from there.
        if (d.sqrMagnitude() < 1e-8f) continue;
        // atan2 answers in -180..180 while a sweep can reach down to -450, so the angle is moved
        // by whole turns towards the sweep. A corner that still falls outside is left out, and one
        // exactly on an end is already in the list.
        float a = std::atan2(d.y, d.x) / kDeg;
        while (a < from) a += 360.0f;
        while (a > to) a -= 360.0f;
        if (a > from && a < to) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> fan{centre};
    for (float a : angles) fan.push_back(Exit(centre, a * kDeg));
    return fan;
}

// Gives the four cut positions along one axis and the texture coordinate at each, for the three
// bands between them.
UiRenderer::SliceAxis UiRenderer::Slice(float start, float length, float before, float after, float uv0, float uv1,
                                        float uvBefore, float uvAfter) {
    // A rectangle narrower than both edges shows them both, scaled down alike.
    const float edges = before + after;
    if (edges > length && edges > 0.0f) {
        // With length 10 and edges 8 and 12, k is 0.5 and the cuts are 0, 4, 4, 10: the middle
        // band vanishes. The texture coordinates are not scaled, so the whole edge art is squeezed
        // in.
        const float k = std::max(length, 0.0f) / edges;
        before *= k;
        after *= k;
    }
    return {{start, start + before, start + length - after, start + length}, {uv0, uv0 + uvBefore, uv1 - uvAfter, uv1}};
}

void UiRenderer::Draw(int width, int height) {
    // The keys are plain pointers to graphics, so the map is refilled on every draw rather than
    // kept. If two selectables share a target, the later one wins.
    _tints.clear();
    for (const Selectable* s : Selectable::allSelectables())
        if (s && s->targetGraphic) _tints[s->targetGraphic.get()] = s->currentTint();
    std::vector<Canvas*> roots;
    for (Canvas* c : Object::FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    // A stable sort keeps canvases of equal order in the sequence they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    _batch.Begin(width, height);
    for (Canvas* c : roots) DrawCanvas(*c);
    _batch.End();
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
    const Camera* camera = canvas.renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : canvas.eventCamera();
    // A camera canvas without a camera is an overlay.
    if (canvas.renderMode == RenderMode::ScreenSpaceCamera && !canvas.worldCamera) camera = nullptr;
    // A world canvas has no screen position without a camera, so it is skipped instead of becoming
    // an overlay.
    if (canvas.renderMode == RenderMode::WorldSpace && !camera) return;
    DrawTree(canvas.transform(), camera);
}

void UiRenderer::DrawTree(Transform* t, const Camera* camera) {
    GameObject* go = t->gameObject();
    // Returning here drops the whole subtree, whereas a disabled graphic below is skipped alone
    // and its children are still drawn.
    if (!go->activeInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        const Matrix4x4& m = t->localToWorldMatrix();
        ToScreen map = [&m, camera](Vector2 local) {
            return RectTransformUtility::WorldToScreenPoint(camera, m.MultiplyPoint3x4(Vector3(local.x, local.y, 0.0f)));
        };
        Color color = g->color;
        if (auto it = _tints.find(g); it != _tints.end()) color = color * it->second;
        // The group fade goes in before the outline is built, so a fully faded graphic loses its
        // outline as well.
        color.a *= CanvasGroup::AlphaAt(t);
        if (color.a <= 0.0f) continue;
        const Outline* outline = go->GetComponent<Outline>();
        std::vector<Pass> passes;
        if (outline && outline->enabled()) {
            Color c = outline->effectColor;
            // This alpha already includes tint and group fade: an effect alpha of 0.5 on a graphic
            // at 0.4 gives 0.2.
            if (outline->useGraphicAlpha) c.a *= color.a;
            const Vector2 d = outline->effectDistance;
            for (Vector2 o : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
                passes.push_back({o, c});
        }
        // The widget itself comes last, after its four shifted copies, so that it lies on top of
        // them.
        passes.push_back({Vector2(0, 0), std::nullopt});
        // Screen length of one local unit along x, measured at the transform's origin. DrawText
        // uses this one scale for the whole text.
        const float pixelsPerUnit = (map({1, 0}) - map({0, 0})).magnitude();
        for (const Pass& pass : passes) {
            ToScreen shifted = [&map, o = pass.offset](Vector2 local) { return map(local + o); };
            const Color c = pass.flat ? *pass.flat : color;
            if (auto* image = dynamic_cast<Image*>(g)) DrawImage(*image, c, shifted);
            else if (auto* text = dynamic_cast<Text*>(g)) DrawText(*text, c, shifted, pixelsPerUnit, pass.flat.has_value());
        }
    }
    for (Transform* child : t->children()) DrawTree(child, camera);
}

void UiRenderer::DrawImage(const Image& image, Color color, const ToScreen& map) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Vector2 uv0(0, 0), uv1(1, 1);
    const GlTexture* texture = nullptr;
    if (const Sprite* sprite = image.sprite.get(); sprite && sprite->texture) {
        const Texture2D* tex = sprite->texture.get();
        texture = _scene.TextureFor(tex);
        if (tex->width() > 0 && tex->height() > 0 && sprite->rect.width > 0 && sprite->rect.height > 0) {
            // Sprite rectangles are in texture pixels: x 32 and width 64 in a texture 256 wide
            // become 0.125 to 0.375.
            uv0 = {sprite->rect.x / tex->width(), sprite->rect.y / tex->height()};
            uv1 = {(sprite->rect.x + sprite->rect.width) / tex->width(), (sprite->rect.y + sprite->rect.height) / tex->height()};
        }
        if (image.preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
            const float aspect = sprite->rect.width / sprite->rect.height;
            // Shrinks the longer side and centres the result. A square sprite in a 200 by 100
            // rectangle becomes 100 wide, moved 50 to the right.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }
    // Both helpers take the same unit-square point, so a partial fill cuts the picture off instead
    // of squeezing it.
    auto local = [&](Vector2 p) { return Vector2(r.x + p.x * r.width, r.y + p.y * r.height); };
    auto uv = [&](Vector2 p) { return Vector2(uv0.x + p.x * (uv1.x - uv0.x), uv0.y + p.y * (uv1.y - uv0.y)); };
    if (image.type == ImageType::Filled) {
        std::vector<Vector2> shape = FillShape(static_cast<int>(image.fillMethod), image.fillOrigin, image.fillClockwise,
                                               image.fillAmount());
        if (shape.size() < 3) return;
        std::vector<Vector2> points, uvs;
        for (Vector2 p : shape) {
            points.push_back(map(local(p)));
            uvs.push_back(uv(p));
        }
        // The method is tested as well as the size because a narrow radial fan can also have four
        // points. The comparison relies on Horizontal and Vertical being the lowest values of
        // FillMethod.
        if (shape.size() == 4 && image.fillMethod <= FillMethod::Vertical) _batch.Quad4(points.data(), uvs.data(), color, texture);
        else _batch.Polygon(points, uvs, color, texture);
        return;
    }
    const Sprite* sprite = image.sprite.get();
    if (image.type == ImageType::Sliced && sprite && sprite->texture && !sprite->border.empty()) {
        const SpriteBorder& b = sprite->border;
        // Converts border pixels to local units: with a multiplier of 2, a 10 pixel border is 5
        // units wide.
        const float units = 1.0f / image.pixelsPerUnitMultiplier;
        const float du = (uv1.x - uv0.x) / std::max(sprite->rect.width, 1.0f);
        const float dv = (uv1.y - uv0.y) / std::max(sprite->rect.height, 1.0f);
        const SliceAxis x = Slice(r.x, r.width, b.left * units, b.right * units, uv0.x, uv1.x, b.left * du, b.right * du);
        const SliceAxis y = Slice(r.y, r.height, b.bottom * units, b.top * units, uv0.y, uv1.y, b.bottom * dv, b.top * dv);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Bands without size come from a missing border or from a middle that Slice
                // squeezed away.
                if (x.pos[i + 1] - x.pos[i] <= 0.0f || y.pos[j + 1] - y.pos[j] <= 0.0f) continue;
                const Vector2 points[4] = {map({x.pos[i], y.pos[j]}), map({x.pos[i], y.pos[j + 1]}),
                                           map({x.pos[i + 1], y.pos[j + 1]}), map({x.pos[i + 1], y.pos[j]})};
                const Vector2 uvs[4] = {{x.uv[i], y.uv[j]}, {x.uv[i], y.uv[j + 1]}, {x.uv[i + 1], y.uv[j + 1]},
                                        {x.uv[i + 1], y.uv[j]}};
                _batch.Quad4(points, uvs, color, texture);
            }
        return;
    }
    const Vector2 unit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vector2 points[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = map(local(unit[i]));
        uvs[i] = uv(unit[i]);
    }
    _batch.Quad4(points, uvs, color, texture);
}

void UiRenderer::DrawText(const Text& text, Color color, const ToScreen& map, float pixelsPerUnit, bool flat) {
    const RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty() || pixelsPerUnit <= 0.0f) return;
    const Rect r = rt->rect();
    const float s = pixelsPerUnit;
    TextStyle style;
    // Layout runs in screen pixels, and the quads are divided by s again below. At 2 pixels per
    // unit, size 14 is laid out at 28, and a glyph 28 pixels in sits 14 units from the left edge.
    style.fontSize = static_cast<float>(text.fontSize) * s;
    style.color = color;
    // The cast needs the text's alignment values to be numbered like TextAlign.
    style.align = static_cast<TextAlign>(static_cast<int>(text.alignment));
    style.bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    style.richText = text.supportRichText;
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.lineSpacing = text.lineSpacing;
    const Vector2 box(r.width * s, r.height * s);
    TextLayoutResult layout = TextLayout::Layout(text.text, style, box, _fonts);
    // Best fit shrinks the text until it fits its box.
    for (int i = 0; text.resizeTextForBestFit && i < 20 && style.fontSize > 4.0f &&
                    (layout.height > box.y + 0.5f || (!style.wrap && layout.width > box.x + 0.5f));
         ++i) {
        // Each round takes off a tenth and lays the text out afresh. Size 40 ends near 4.9 after
        // 20 rounds, so a very long text may still overflow. Width counts only without wrapping.
        style.fontSize *= 0.9f;
        layout = TextLayout::Layout(text.text, style, box, _fonts);
    }
    for (const GlyphQuad& q : layout.quads) {
        // Truncated text drops the lines that fall below its box.
        if (text.verticalOverflow == VerticalWrapMode::Truncate && q.y1 < -0.5f) continue;
        // Glyphs in the style colour already carry the faded alpha, so only those coloured
        // differently are multiplied by it. At alpha 0.5 plain text stays at 0.5 instead of
        // dropping to 0.25. Outline passes ignore glyph colours altogether.
        Color c = flat ? color : Color(q.color.r, q.color.g, q.color.b, q.color.a * (q.color == style.color ? 1.0f : color.a));
        const Vector2 corners[4] = {map({r.x + q.x0 / s, r.y + q.y0 / s}), map({r.x + q.x0 / s, r.y + q.y1 / s}),
                                    map({r.x + q.x1 / s, r.y + q.y1 / s}), map({r.x + q.x1 / s, r.y + q.y0 / s})};
        // The top corners take v0 and the bottom ones v1, since v runs downwards in the glyph
        // quads while y runs up.
        const Vector2 uvs[4] = {{q.u0, q.v1}, {q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}};
        _batch.Quad4(corners, uvs, c, &_batch.FontTexture(*q.atlas));
    }
}

}  // namespace engine
