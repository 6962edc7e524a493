#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/sdl/GlMesh.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/QuadBatch.h"

namespace engine {

class FontLibrary;
struct TextLayoutResult;

// A light as the shader takes it.
struct GlLight {
    enum class Type { Directional = 0, Point = 1, Spot = 2 };
    Type type = Type::Directional;
    Vector3 position;                    // world position (point, spot)
    Vector3 direction{0, -1, 0};         // direction the light travels (directional, spot)
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;                 // point and spot reach, world units
    float spotAngle = 30.0f;             // full cone angle, degrees
};

enum class GlFogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// What surrounds the scene in one camera's view.
struct GlEnvironment {
    Color ambient{0.2f, 0.2f, 0.22f};
    bool fog = false;
    GlFogMode fogMode = GlFogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    bool sky = false;                    // draw a gradient sky instead of a flat background
    Color skyTop{0.25f, 0.35f, 0.55f};
    Color skyHorizon{0.6f, 0.65f, 0.7f};
    Color skyBottom{0.2f, 0.2f, 0.2f};
};

// One camera's view: matrices, where on the screen it draws and what it clears.
struct GlCameraView {
    Matrix4x4 view;                      // world to camera (camera looks down -z here)
    Matrix4x4 projection;
    Vector3 position;
    float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;  // fractions of the screen
    enum class Clear { Sky, Color, Depth, Nothing };
    Clear clear = Clear::Sky;
    Color background{0.19f, 0.3f, 0.47f};

    // The view of a camera at `position` with `rotation` (engine convention: looks along +z).
    static GlCameraView Make(Vector3 position, Quaternion rotation, float fieldOfView, float aspect, float nearPlane,
                             float farPlane);
};

// The space a camera sees, as six planes from its clip matrix.
struct GlFrustum {
    std::array<std::array<float, 4>, 6> planes{};  // a x + b y + c z + d >= 0 inside

    // The frustum of a world-to-clip matrix (projection times view).
    static GlFrustum FromClip(const Matrix4x4& viewProjection);
    // Whether any of a box in the world may lie inside (a box with NaN counts as inside).
    bool Intersects(const Bounds& world) const;
};

// How a mesh surface looks.
struct GlMaterial {
    Color baseColor = Color::white();
    const GlTexture* mainTexture = nullptr;  // null: white
    Vector2 tiling{1, 1};
    Vector2 offset{0, 0};
    float thickness = 0.0f;              // outline width in world units; 0: none
    Color outlineColor = Color::black();
    bool unlit = false;                  // ignores lights and ambient (text, effects)
    bool transparent = false;            // blends by alpha, no depth writes
    bool doubleSided = false;
};

// Draws the frame with OpenGL 3.3 core (GLES 3 shader subset): lit meshes with base colour and
// main texture, directional/point/spot lights, ambient light, fog, a gradient sky, outlines,
// 3D text, billboards and the 2D batch on top. Meshes outside the camera's view are skipped,
// and each draw is lit by the few lights that reach it, through a shader built for that many.
class GlRenderer {
public:
    // Lights one pass of a draw takes: the strongest of those whose range reaches it. A mesh
    // reached by more gets added passes for the rest, up to kMaxPickedLights in all.
    static constexpr int kMaxLights = 8;
    static constexpr int kMaxPickedLights = 16;
    // Mesh draws between flushes within a frame.
    static constexpr int kFlushEveryDraws = 32;

    // The lights a draw takes: indices into the camera's lights, the strongest kMaxLights first
    // (a pass's share, in the camera's order), then those of the added passes.
    struct LightPick {
        int count = 0;
        std::array<int, kMaxPickedLights> lights{};
        bool operator==(const LightPick& o) const {
            return count == o.count && std::equal(lights.begin(), lights.begin() + count, o.lights.begin());
        }
        // Fewer lights first, then by the lights themselves.
        bool operator<(const LightPick& o) const {
            if (count != o.count) return count < o.count;
            return std::lexicographical_compare(lights.begin(), lights.begin() + count, o.lights.begin(),
                                                o.lights.begin() + count);
        }
    };

    GlRenderer();
    ~GlRenderer();

    // Builds shaders and the shared meshes; false with the reason in `error`.
    bool Init(std::string& error);
    // Starts a frame on a drawable of this many pixels, cleared to `clear` (none: left as it is,
    // for a first camera that clears the whole screen itself).
    void BeginFrame(int width, int height, std::optional<Color> clear = Color::black());
    // Starts drawing through a camera: clears what it asks, draws its sky, takes the lights
    // that its draws pick from.
    void BeginCamera(const GlCameraView& view, const GlEnvironment& environment, const std::vector<GlLight>& lights);
    // Draws a mesh with a model matrix; materials with thickness also get their outline.
    void DrawMesh(const GlMesh& mesh, const Matrix4x4& model, const GlMaterial& material);
    // The same with the mesh's box in the world already known (WorldBounds), and the lights
    // already picked for it (PickLightsFor) if `pick` is given.
    void DrawMesh(const GlMesh& mesh, const Matrix4x4& model, const GlMaterial& material, const Bounds& world,
                  const LightPick* pick = nullptr);
    // The lights of the current camera that a draw of `material` filling `world` takes: the
    // strongest (PickLights), each pass's share of them in the camera's order.
    LightPick PickLightsFor(const GlMaterial& material, const Bounds& world) const;
    // Writes only the depth of an opaque mesh, in a pass before the lit one: where opaque
    // surfaces cover each other, each pixel is then shaded once.
    void DrawDepth(const GlMesh& mesh, const Matrix4x4& model, const GlMaterial& material, const Bounds& world);
    // Counts the samples that pass the depth test between these two calls, to be read a frame
    // or more later (a measure of how often a phase covers the screen).
    void BeginCoverCount();
    void EndCoverCount();
    // The count once the rasterizer has it; false while it is still out or none was taken.
    bool TakeCoverCount(uint64_t& samples);
    // Draws laid-out text in the plane of `model` (x right, y up, one unit per font pixel).
    void DrawText(const TextLayoutResult& text, const Matrix4x4& model, Color tint = Color::white());
    // Draws a camera-facing square of `size` world units centred on `position`.
    void DrawBillboard(Vector3 position, float size, Color color, const GlTexture* texture = nullptr);
    // The 2D batch for the canvas and overlays (screen pixels).
    QuadBatch& ui() { return _ui; }
    // Reads the drawn frame as RGBA rows from the top; false before any frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // Whether any of a box in the world lies inside the current camera's view.
    bool InView(const Bounds& world) const;
    // The world box around a box of a mesh's own space moved by `model`.
    static Bounds WorldBounds(const Bounds& local, const Matrix4x4& model);
    // Picks up to kMaxPickedLights of `lights` for something that fills `bounds`, strongest first:
    // directional lights, then point and spot lights whose range reaches a part of the box that
    // `view` sees, by how strongly they light the box's nearest point, less for lights far from
    // `camera`. Writes their indices to `chosen` and returns how many.
    static int PickLights(const std::vector<GlLight>& lights, const Bounds& bounds, Vector3 camera,
                          const GlFrustum& view, std::array<int, kMaxPickedLights>& chosen);

    // Shared meshes: the unit cube and the unit quad facing -z.
    const GlMesh& cube() const { return _cube; }
    const GlMesh& quad() const { return _quad; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Mesh draws since BeginFrame (an outline is a draw of its own).
    int meshDraws() const { return _meshDraws; }
    // Meshes skipped since BeginFrame because the camera does not see them.
    int culledDraws() const { return _culledDraws; }
    // Lights the last mesh draw was lit with, in all its passes.
    int lastLightCount() const { return _lastLightCount; }
    // Passes of lit draws that add lights to an earlier one, since BeginFrame.
    int addedPasses() const { return _addedPasses; }

    // What a frame's pixels cost, by kind of pass: the samples that passed the depth test
    // (under a software rasterizer close to the fragments shaded).
    enum class PassKind { Sky, Opaque, Added, Transparent, Outline, Count };
    // Counts samples from the next frame on (a measuring aid: it waits for the GPU each frame).
    void SetCountSamples(bool on) { _countSamples = on; }
    // Samples of the last finished frame of this kind.
    uint64_t samples(PassKind kind) const { return _samples[static_cast<size_t>(kind)]; }
    // Lights evaluated over those samples (a sample lit by 3 lights counts 3).
    uint64_t litSamples() const { return _litSamples; }

private:
    // The lit shader built for one number of lights (`spots` of them spot lights, drawn last),
    // or unlit, and one fog mode; `additive` adds only its lights to what an earlier pass drew;
    // `textured` samples the main texture (without, the base colour alone).
    // Null when it does not build (logged).
    struct LitProgram;
    LitProgram* Lit(int lights, int spots, bool unlit, bool additive, bool textured, int fogMode);
    // Lit variants for every count of lights and spots, and the unlit one.
    static constexpr int kLitVariants = (kMaxLights + 1) * (kMaxLights + 2) / 2 + 1;
    void Prepare(LitProgram& p);
    // Back faces culled, or both sides drawn.
    static void CullBackFaces(bool cull);
    void SetLights(LitProgram& p, const int* chosen);
    // The pixels of the current view that a world box covers (at most the viewport); false
    // when it covers none.
    bool ScreenRect(const Bounds& world, int& x, int& y, int& w, int& h) const;

    std::array<std::unique_ptr<LitProgram>, kLitVariants * 2 * 2 * 4> _litPrograms;  // by variant, additive, texture, fog
    std::string _litError;  // why the last variant did not build
    GlProgram _sky;
    GlMesh _cube;
    GlMesh _quad;
    GlMesh _textMesh;  // rebuilt for every 3D label
    GlTexture _white;
    QuadBatch _ui;
    unsigned _skyVao = 0;
    int _width = 0, _height = 0;
    GlCameraView _view;
    Matrix4x4 _viewProjection;
    GlFrustum _frustum;
    uint32_t _cameraSerial = 0;                       // counts BeginCamera calls
    GlEnvironment _environment;
    std::vector<GlLight> _lights;
    // The camera's lights as the shader takes them: position, direction, colour, cone.
    std::vector<std::array<float, 16>> _packedLights;
    int _meshDraws = 0;
    int _culledDraws = 0;
    int _lastLightCount = 0;
    int _addedPasses = 0;
    unsigned _coverQuery = 0;
    bool _coverPending = false;
    // Sample counting: a query per pass of the frame, read at the next BeginFrame.
    void BeginCount(PassKind kind, int lights = 0);
    void EndCount();
    void CollectCounts();
    bool _countSamples = false;
    std::vector<unsigned> _queries;
    std::vector<PassKind> _queryKinds;
    std::vector<int> _queryLights;
    uint64_t _litSamples = 0;
    size_t _queriesUsed = 0;
    std::array<uint64_t, static_cast<size_t>(PassKind::Count)> _samples{};
};

}  // namespace engine
