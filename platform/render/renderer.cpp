/*
 * Draws a scene in two stages: Render first walks the scene tree once into flat lists of cameras,
 * meshes and pictures, then draws those lists once per camera, in order of camera depth.
 * Perspective cameras go through DrawWorld, perhaps into a smaller target that is stretched onto
 * the screen, and orthographic ones through DrawHud at full size. The passes share one instance
 * buffer and one CPU upload list, so each must finish its draws before the next one uploads. The
 * overlay calls come after Render, between BeginOverlay and EndOverlay.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/hud/button.h"
#include "platform/hud/canvas.h"
#include "platform/hud/hud_space.h"
#include "platform/render/gl_api.h"
#include "platform/render/gpu_meshes.h"
#include "platform/render/picture_drawing.h"
#include "platform/render/render_scale.h"
#include "platform/render/shaders.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_array.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace rm {

namespace {

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

// The longest of the three axis columns, which for a matrix of rotation and scale is its largest
// scale: (1, 2, 3) gives 3. It enlarges a mesh's bounding radius so that the sphere still encloses
// a stretched object. Comparing squared lengths leaves a single square root.
float MaxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// The six planes of a view-projection, pointing inwards.
struct Frustum {
    std::array<Vec4, 6> planes;
    // GLM stores columns, so the transpose makes t[i] a row of the matrix. A point is inside when
    // each of its clip x, y and z lies between -w and w, and row 3 plus or minus row i states one
    // such side as a plane equation. Dividing by the normal's length turns the results into
    // distances in world units, which Sees needs to compare them with a radius.
    explicit Frustum(const Mat4& vp) {
        const Mat4 t = glm::transpose(vp);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 1, a centre 0.5
    // outside is kept and one 1.5 outside is dropped. Near a corner of the frustum a hidden sphere
    // can still pass, which costs a draw but loses nothing visible.
    bool Sees(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

constexpr Primitive kOpaqueOrder[] = {Primitive::Box,  Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule,
                                      Primitive::Ramp, Primitive::Quad,   Primitive::Plane};
// DrawWorld draws opaque buckets by walking this list, so a shape left out of it would be gathered
// and never drawn. The assertion catches a new Primitive that was not added here, though it
// compares only the counts and would not notice a duplicate.
static_assert(std::size(kOpaqueOrder) == kPrimitiveCount);

// Instances are gathered per shape and level of detail.
constexpr int kBuckets = kPrimitiveCount * kDetailLevels;
// Same layout as GpuMeshes::Slot. ShadowPass undoes it by division and remainder: Cylinder is 2,
// so at detail 1 it lands in bucket 5, and 5 / 2 and 5 % 2 give back 2 and 1. Change the formula
// and that decoding together.
constexpr std::size_t Bucket(Primitive p, int detail) {
    return static_cast<std::size_t>(static_cast<int>(p) * kDetailLevels + detail);
}
// Round shapes smaller than this on screen (radius, in pixels) use the lighter mesh.
constexpr float kFarDetailPixels = 18.0f;

}  // namespace

// Owns the GL objects and the lists gathered for a frame. The lists hold plain pointers into the
// scene, valid only during the Render call that filled them; they are cleared before the next
// gathering and not read in between.
struct Renderer::Impl {
    struct MeshItem {
        // Points at the transform's own matrix rather than a copy, so objects must not move or be
        // destroyed between Collect and the last camera's drawing.
        const Mat4* world;
        const Material* material;
        Primitive shape;
        bool casts;
    };
    // A picture, or a mesh drawn by a HUD camera.
    struct FlatItem {
        const SceneObject* obj;
        const Component* picture;      // null for a mesh
        PictureKind kind;
        const Material* material;
        Primitive shape;
        // Running number from the scene walk, parents before children. It settles equal depths, so
        // of two pictures in one plane the later in the scene is drawn on top.
        std::uint32_t order;
        float depth;
        int instance;                  // a HUD mesh's slot in the instance upload
        const Button* button;          // the nearest button at or above it, whose state it shows
    };
    // Carries its shape and detail because see-through meshes of all shapes share one list sorted
    // by depth. An Opaque needs neither, since its bucket already tells them.
    struct Transparent {
        MeshInstance instance;
        Primitive shape;
        int detail;
        float depth;
    };

    bool gles = false;
    RenderSettings settings;
    TextureArray textures;
    GpuMeshes meshes;
    SpriteBatch batch;
    ShaderProgram meshProgram, blendProgram, shadowProgram, skyProgram;
    unsigned instanceBuffer = 0;
    // Core profile GL refuses to draw without a vertex array bound, even when no attributes are
    // read; the sky is drawn with this one.
    unsigned emptyVao = 0;
    unsigned shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    Quality quality = Quality::High;
    float anisotropy = 1.0f;   // the preset's, as the driver can do it
    bool canShadow = true;
    bool cheapLighting = false;
    bool blendMips = true;
    // The 3D view drawn smaller, then stretched onto the screen.
    RenderScaleControl scaleControl;
    bool followFrameTime = false;
    std::chrono::steady_clock::time_point lastFrame{};
    unsigned sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    glm::ivec2 sceneSize{0, 0};
    bool canScale = true;
    std::string warning;
    std::set<std::string, std::less<>> unknownMeshes;

    // Gathered each frame; kept so steady frames allocate nothing.
    std::vector<Camera*> cameras;
    std::vector<MeshItem> worldMeshes;
    std::vector<FlatItem> worldPictures, hudItems, sorted;
    struct Opaque {
        MeshInstance instance;
        float depth;
    };
    std::array<std::vector<Opaque>, kBuckets> opaque;
    std::array<std::vector<MeshInstance>, kBuckets> casters;
    std::vector<Transparent> transparent;
    std::vector<MeshInstance> upload;
    std::uint32_t order = 0;
    double realTime = 0;
    glm::ivec2 overlaySize{0, 0};

    bool Build(std::string& error);
    void Collect(SceneObject& obj, bool hud, const Button* button);
    void AddMeshes(const SceneObject& obj, const MeshRenderer& mr, bool hud, const Button* button);
    void DrawCamera(Camera& cam, glm::ivec2 size, float aspect, unsigned framebuffer, RenderStats& stats);
    bool SceneTarget(glm::ivec2 size);
    float NextScale();
    void DrawWorld(Camera& cam, const Mat4& view, const Mat4& proj, glm::ivec2 size, unsigned framebuffer,
                   RenderStats& stats);
    void DrawSky(const Camera& cam, const Mat4& vp, const Vec3& camPos, RenderStats& stats);
    void DrawHud(Camera& cam, const Mat4& view, const Mat4& proj, RenderStats& stats);
    Mat4 ShadowPass(const Vec3& camPos, const Vec3& camForward, RenderStats& stats);
    void Upload(const std::vector<MeshInstance>& instances);
    void UseMeshProgram(const ShaderProgram& p, const Mat4& vp, const Mat4& lightVp, const Vec3& camPos, bool unlit,
                        bool shadows, const Camera* cam);
    MeshInstance Instance(const Mat4& m, const Material& mat) const {
        return {m, ToVec4(mat.color), {mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y},
                {static_cast<float>(textures.Layer(mat.texture)), 0, 0, 0}};
    }
};

// Runs once, after CreateWithPreset has filled in the preset's fields, since they are compiled
// into shaders and built into textures here. It stops at the first failure that leaves nothing to
// draw with. A shadow target that cannot be used is not such a failure: it only turns shadows off
// and leaves a warning.
bool Renderer::Impl::Build(std::string& error) {
    if (!textures.Build(error, anisotropy, blendMips)) return false;
    warning = textures.fontWarning();
    meshes.Build();
    if (!batch.Build(gles, error)) return false;
    const std::string light = cheapLighting ? "#define CHEAP_LIGHT 1\n" : "";
    if (!meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles, error, light)) return false;
    if (!blendProgram.Build("see-through mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles, error,
                            "#define SEE_THROUGH 1\n" + light))
        return false;
    if (!shadowProgram.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, gles, error)) return false;
    if (!skyProgram.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles, error)) return false;
    // Sampler uniforms belong to each program and keep their values, so setting them once is
    // enough, but the program must be in use at the time. Units 0 and 1 have to match those that
    // UseMeshProgram binds the pictures and the shadow map to.
    for (const ShaderProgram* p : {&meshProgram, &blendProgram}) {
        p->Use();
        gl::Uniform1i(p->Uniform("uPictures"), 0);
        gl::Uniform1i(p->Uniform("uShadowMap"), 1);
    }
    gl::GenBuffers(1, &instanceBuffer);
    gl::GenVertexArrays(1, &emptyVao);

    // From here on the passes use shadowSize, so changing settings.shadowMapSize after the build
    // does not resize the map.
    shadowSize = std::clamp(settings.shadowMapSize, 256, 4096);
    gl::GenTextures(1, &shadowTexture);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of a depth comparison instead of the depth itself. ES 3.0
    // allows linear filtering of a depth texture only in this mode.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &shadowFbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off;
    // desktop GL may otherwise call it incomplete. Both settings belong to this framebuffer and
    // leave the others as they were.
    const GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        canShadow = false;
        if (warning.empty()) warning = "shadows are off: this GPU cannot render a depth map";
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    cameras.reserve(8);
    worldMeshes.reserve(4096);
    upload.reserve(4096);
    // GL holds an error flag until it is read, so one check at the end also catches errors raised
    // by earlier calls. The comma expression sets the message and yields false.
    return gl::GetError() == GL_NO_ERROR || (error = "OpenGL reported an error while setting up", false);
}

// Queues one item per material, so a renderer with three materials is drawn three times and one
// with none is not drawn at all. HUD meshes join the pictures in one list because the two must be
// layered together; world meshes go to a list that is batched by shape.
void Renderer::Impl::AddMeshes(const SceneObject& obj, const MeshRenderer& mr, bool hud, const Button* button) {
    Primitive shape;
    if (!PrimitiveFromName(mr.mesh, shape)) {
        // insert reports true only for a name not seen before, so a bad name is printed once and
        // not for every object in every frame.
        if (unknownMeshes.insert(mr.mesh).second)
            std::fprintf(stderr, "render: \"%s\" asks for a mesh \"%s\" that is not a shape the game knows\n",
                         obj.path().c_str(), mr.mesh.c_str());
        return;
    }
    // Every material draws the shape once, the later over the earlier.
    for (const Material& mat : mr.materials) {
        if (hud) hudItems.push_back({&obj, nullptr, PictureKind::Image, &mat, shape, order++, 0, -1, button});
        else worldMeshes.push_back({&obj.transform().localToWorld(), &mat, shape, mr.castShadows});
    }
}

// Walks the tree depth first, and an inactive object cuts off its whole subtree. hud and button
// are passed by value: a canvas or button found here affects this object and its descendants but
// not its siblings. Items are queued after the component loop, so it does not matter whether the
// canvas or button is listed before or after the picture.
void Renderer::Impl::Collect(SceneObject& obj, bool hud, const Button* button) {
    if (!obj.activeInHierarchy()) return;
    const MeshRenderer* mr = nullptr;
    const Component* picture = nullptr;
    PictureKind kind = PictureKind::Image;
    for (const auto& owned : obj.components()) {
        Component* c = owned.get();
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
            if (!mr) mr = m;
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cam->enabled()) cameras.push_back(cam);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (!canvas->enabled()) return;   // hides everything under it
            hud = true;
        } else if (auto* b = dynamic_cast<Button*>(c)) {
            button = b;
        } else if (!picture && PictureKindOf(*c, kind)) {
            // Only the first picture counts. Once it is set, the test above stops before calling
            // PictureKindOf, so a later component cannot overwrite kind.
            picture = c;
        }
    }
    if (picture) {
        // A text or picture object's renderer only says whether it shows.
        if (picture->enabled() && (!mr || mr->enabled()))
            (hud ? hudItems : worldPictures)
                .push_back({&obj, picture, kind, nullptr, Primitive::Quad, order++, 0, -1, button});
    } else if (mr && mr->enabled()) {
        AddMeshes(obj, *mr, hud, button);
    }
    for (Transform* ch : obj.transform().children()) Collect(ch->gameObject(), hud, button);
}

// Replaces the buffer's whole storage on each call. Draws already issued keep reading the old
// contents, which lets ShadowPass, DrawWorld and DrawHud use one buffer in turn within a frame.
// Instance offsets computed for one upload mean nothing after the next.
void Renderer::Impl::Upload(const std::vector<MeshInstance>& instances) {
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    gl::BufferData(GL_ARRAY_BUFFER, bytes, instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

// Sets every per-camera uniform anew, since the same programs serve several cameras and both lit
// and unlit drawing. It also binds the Surfaces sampling on unit 0, so code that goes on to draw
// pictures has to bind Flat again.
void Renderer::Impl::UseMeshProgram(const ShaderProgram& p, const Mat4& vp, const Mat4& lightVp, const Vec3& camPos,
                                    bool unlit, bool shadows, const Camera* cam) {
    p.Use();
    gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    gl::UniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightVp));
    gl::Uniform1i(p.Uniform("uUnlit"), unlit ? 1 : 0);
    gl::Uniform1i(p.Uniform("uShadows"), shadows ? 1 : 0);
    gl::Uniform1f(p.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize));
    gl::Uniform3f(p.Uniform("uCameraPos"), camPos.x, camPos.y, camPos.z);
    const Vec3 sun = glm::normalize(settings.sunDirection);
    gl::Uniform3f(p.Uniform("uSunDir"), sun.x, sun.y, sun.z);
    gl::Uniform3f(p.Uniform("uSunColor"), settings.sunColor.x, settings.sunColor.y, settings.sunColor.z);
    gl::Uniform3f(p.Uniform("uSkyColor"), settings.skyAmbient.x, settings.skyAmbient.y, settings.skyAmbient.z);
    gl::Uniform3f(p.Uniform("uGroundColor"), settings.groundAmbient.x, settings.groundAmbient.y,
                  settings.groundAmbient.z);
    const Vec3 bg = cam ? ToVec3(cam->background) : Vec3(0.6f, 0.7f, 0.85f);
    // The same mix as in DrawSky, so that distant ground fades into the colour the sky has at the
    // horizon; change both together. A background red of 0.2 becomes 0.2 x 0.45 + 0.88 x 0.55 =
    // 0.574.
    const Vec3 horizon = glm::mix(bg, Vec3(0.88f, 0.91f, 0.95f), 0.55f);
    gl::Uniform3f(p.Uniform("uFogColor"), horizon.x, horizon.y, horizon.z);
    gl::Uniform1f(p.Uniform("uFogDensity"), unlit ? 0.0f : settings.fogDensity);
    textures.Bind(0, Sampling::Surfaces);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture);
    // Unit 0 is left active so that a later BindTexture does not replace the shadow map on unit 1.
    gl::ActiveTexture(GL_TEXTURE0);
}

// Renders the casters' depth as seen from the sun and returns the matrix that later finds a world
// point in that map. It leaves the shadow framebuffer bound and the viewport at the map's size, so
// the caller has to restore both before drawing anything else.
Mat4 Renderer::Impl::ShadowPass(const Vec3& camPos, const Vec3& camForward, RenderStats& stats) {
    const Vec3 sun = glm::normalize(settings.sunDirection);
    const float radius = settings.shadowDistance * 0.6f;
    // The covered square is centred ahead of the camera, so little of the map is spent behind it.
    // A shadowDistance of 100 gives a square 120 units across, centred 45 units ahead.
    const Vec3 focus = camPos + camForward * (settings.shadowDistance * 0.45f);
    // lookAt breaks down when the up vector is parallel to the view direction, so a sun almost
    // straight overhead uses the z axis instead.
    const Vec3 up = std::fabs(sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAt(focus + sun * 200.0f, focus, up);
    // Move the map in whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2 * radius / static_cast<float>(shadowSize);
    const Vec4 f = lightView * Vec4(focus, 1);
    const Vec3 snap{std::round(f.x / texel) * texel - f.x, std::round(f.y / texel) * texel - f.y, 0};
    lightView = glm::translate(Mat4(1.0f), snap) * lightView;
    const Mat4 lightVp = glm::ortho(-radius, radius, -radius, radius, 1.0f, 450.0f) * lightView;

    upload.clear();
    std::array<int, kBuckets> first{};
    for (std::size_t b = 0; b < casters.size(); ++b) {
        // Buckets lie back to back in one upload, and first remembers where each begins: sizes 3,
        // 0 and 2 give starts 0, 3 and 3. DrawWorld packs its opaque buckets the same way.
        first[b] = static_cast<int>(upload.size());
        upload.insert(upload.end(), casters[b].begin(), casters[b].end());
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl::Viewport(0, 0, shadowSize, shadowSize);
    // A clear obeys the depth mask, so with writes still off from an earlier pass the old depths
    // would remain.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    if (upload.empty()) return lightVp;
    Upload(upload);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that a lit surface does not shadow
    // itself through rounding.
    gl::PolygonOffset(1.5f, 3.0f);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    shadowProgram.Use();
    gl::UniformMatrix4fv(shadowProgram.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightVp));
    for (std::size_t b = 0; b < casters.size(); ++b) {
        const int n = static_cast<int>(casters[b].size());
        if (n == 0) continue;
        meshes.Draw(static_cast<Primitive>(b / kDetailLevels), static_cast<int>(b % kDetailLevels), instanceBuffer,
                    first[b], n);
        ++stats.drawCalls;
    }
    // The colour mask and polygon offset are global state; left as they were, the colour passes
    // that follow would write nothing.
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    return lightVp;
}

void Renderer::Impl::DrawSky(const Camera& cam, const Mat4& vp, const Vec3& camPos, RenderStats& stats) {
    const Vec3 bg = ToVec3(cam.background);
    skyProgram.Use();
    const Mat4 inv = glm::inverse(vp);
    gl::UniformMatrix4fv(skyProgram.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    gl::Uniform3f(skyProgram.Uniform("uCameraPos"), camPos.x, camPos.y, camPos.z);
    const Vec3 sun = glm::normalize(settings.sunDirection);
    gl::Uniform3f(skyProgram.Uniform("uSunDir"), sun.x, sun.y, sun.z);
    const Vec3 zenith = bg * 0.85f;
    const Vec3 horizon = glm::mix(bg, Vec3(0.88f, 0.91f, 0.95f), 0.55f);
    gl::Uniform3f(skyProgram.Uniform("uZenith"), zenith.x, zenith.y, zenith.z);
    gl::Uniform3f(skyProgram.Uniform("uHorizon"), horizon.x, horizon.y, horizon.z);
    gl::Uniform3f(skyProgram.Uniform("uGround"), settings.groundHaze.x, settings.groundHaze.y, settings.groundHaze.z);
    // After the opaque meshes, on the far plane: only pixels nothing covers get shaded.
    gl::Enable(GL_DEPTH_TEST);
    // The sky lies at the same depth the buffer was cleared to, so the test has to accept equal
    // values; a strict less-than would reject it everywhere.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(emptyVao);
    // Three vertices with no attributes behind them: the vertex shader has to make their positions
    // itself.
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Sorts the world meshes into buckets for this camera, then draws in a fixed order: shadow map,
// opaque meshes, sky, pictures, see-through meshes. Blended things must come after the opaque ones
// and the sky, because they mix with the colour already there. The gathered lists are only read,
// so the next camera can use them again.
void Renderer::Impl::DrawWorld(Camera& cam, const Mat4& view, const Mat4& proj, glm::ivec2 size,
                               unsigned framebuffer, RenderStats& stats) {
    const Mat4 vp = proj * view;
    const Transform& ct = cam.gameObject().transform();
    const Vec3 camPos = ct.position();
    const Vec3 camForward = ct.forward();
    const Frustum frustum(vp);
    for (auto& b : opaque) b.clear();
    for (auto& b : casters) b.clear();
    transparent.clear();
    const bool shadows = settings.shadows && canShadow;
    // Pixels per unit of size at unit distance, for choosing the level of detail.
    const float pixelsPerUnit = cam.orthographic
                                    ? 0.0f
                                    : static_cast<float>(size.y) * 0.5f /
                                          std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    for (const MeshItem& item : worldMeshes) {
        const Mat4& m = *item.world;
        const MeshInstance inst = Instance(m, *item.material);
        const bool seeThrough = item.material->color.a < 0.999f;
        const bool round = HasDetailLevels(item.shape);
        // Shadows are soft enough that the lighter mesh always does.
        if (shadows && item.casts && !seeThrough) casters[Bucket(item.shape, round ? 1 : 0)].push_back(inst);
        const Vec3 centre(m[3]);
        const float radius = meshes.boundingRadius(item.shape) * MaxScale(m);
        // Comes after the caster lists are filled, because an object outside the view can still
        // throw its shadow into it.
        if (!frustum.Sees(centre, radius)) {
            ++stats.culled;
            continue;
        }
        const float depth = glm::dot(centre - camPos, camForward);
        // Compares size with distance without dividing. With 624 pixels per unit, a sphere of
        // radius 0.5 at depth 20 gives 312 against 18 x 20 = 360 and takes the light mesh; at
        // depth 15 the limit is 270 and it stays full. The lower bound on depth keeps the full
        // mesh for visible objects whose centre is level with the camera or behind it.
        const int detail = round && radius * pixelsPerUnit < kFarDetailPixels * std::max(depth, 1e-3f) ? 1 : 0;
        if (seeThrough) transparent.push_back({inst, item.shape, detail, depth});
        else opaque[Bucket(item.shape, detail)].push_back({inst, depth});
    }
    bool anyCaster = false;
    for (const auto& c : casters) anyCaster = anyCaster || !c.empty();
    Mat4 lightVp(1.0f);
    const bool useShadows = shadows && anyCaster;
    if (useShadows) {
        lightVp = ShadowPass(camPos, camForward, stats);
        // ShadowPass left its own target and viewport in place.
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::Viewport(0, 0, size.x, size.y);
    }

    // Clears depth but not colour, so a second 3D camera draws over the first one's picture
    // without being hidden by its geometry.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    std::sort(transparent.begin(), transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    // Near to far, so the depth test spares the shading of hidden pixels.
    upload.clear();
    std::array<int, kBuckets> first{};
    for (std::size_t b = 0; b < opaque.size(); ++b) {
        auto& bucket = opaque[b];
        std::sort(bucket.begin(), bucket.end(), [](const Opaque& x, const Opaque& y) { return x.depth < y.depth; });
        first[b] = static_cast<int>(upload.size());
        for (const Opaque& o : bucket) upload.push_back(o.instance);
    }
    // See-through instances follow the opaque ones in the same upload, so this offset is added to
    // their list index when they are drawn.
    const int transparentFirst = static_cast<int>(upload.size());
    for (const Transparent& t : transparent) upload.push_back(t.instance);
    if (!upload.empty()) Upload(upload);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CCW);
    UseMeshProgram(meshProgram, vp, lightVp, camPos, false, useShadows, &cam);
    // Big flat ground goes last: most of it is hidden behind what stands on it.
    for (Primitive shape : kOpaqueOrder) {
        for (int detail = 0; detail < kDetailLevels; ++detail) {
            const std::size_t b = Bucket(shape, detail);
            const int n = static_cast<int>(opaque[b].size());
            if (n == 0) continue;
            meshes.Draw(shape, detail, instanceBuffer, first[b], n);
            ++stats.drawCalls;
            stats.instances += n;
        }
    }

    if (cam.clearColor) DrawSky(cam, vp, camPos, stats);

    // Pictures and text in the world, then see-through meshes, far to near.
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent paint over
    // alpha 1 gives 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depths but leave none of their own, or
    // a nearer pane could cut out another drawn later.
    gl::DepthMask(GL_FALSE);
    if (!worldPictures.empty()) {
        // Depth depends on the camera, so it is filled into a copy. Since order differs for every
        // item, the comparison never ties and the result is the same from frame to frame.
        sorted.assign(worldPictures.begin(), worldPictures.end());
        for (FlatItem& it : sorted) it.depth = glm::dot(Vec3(it.obj->transform().localToWorld()[3]) - camPos, camForward);
        std::sort(sorted.begin(), sorted.end(), [](const FlatItem& a, const FlatItem& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
        });
        gl::Disable(GL_CULL_FACE);
        textures.Bind(0, Sampling::Flat);
        batch.SetViewProj(vp);
        for (const FlatItem& it : sorted)
            AppendPicture(batch, textures, *it.obj, *it.picture, it.kind, realTime, ButtonLook(it.button));
        batch.Flush(stats);
        gl::Enable(GL_CULL_FACE);
    }
    if (!transparent.empty()) {
        UseMeshProgram(blendProgram, vp, lightVp, camPos, false, useShadows, &cam);
        std::size_t i = 0;
        // Joins only neighbours of the same shape and detail, so the far-to-near order survives:
        // box, box, sphere, box becomes three draws of 2, 1 and 1 instances. Grouping all boxes
        // together would save a call but blend them in the wrong order.
        while (i < transparent.size()) {
            std::size_t j = i + 1;
            while (j < transparent.size() && transparent[j].shape == transparent[i].shape &&
                   transparent[j].detail == transparent[i].detail)
                ++j;
            meshes.Draw(transparent[i].shape, transparent[i].detail, instanceBuffer,
                        transparentFirst + static_cast<int>(i), static_cast<int>(j - i));
            ++stats.drawCalls;
            stats.instances += static_cast<int>(j - i);
            i = j;
        }
    }
    gl::DepthMask(GL_TRUE);
}

// Draws pictures and meshes as flat layers without a depth test, so the sorted order alone decides
// what covers what: farther items first, then scene order. An item's layer comes from its origin,
// and the whole item is skipped when that origin lies outside the camera's clip range.
void Renderer::Impl::DrawHud(Camera& cam, const Mat4& view, const Mat4& proj, RenderStats& stats) {
    if (cam.clearColor) {
        gl::ClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const Mat4 vp = proj * view;
    sorted.clear();
    upload.clear();
    for (const FlatItem& it : hudItems) {
        const Vec4 p = view * it.obj->transform().localToWorld()[3];
        // View space looks along negative z, so the sign is turned to make depth grow away from
        // the camera.
        const float depth = -p.z;
        if (depth < cam.nearClip || depth > cam.farClip) continue;
        FlatItem copy = it;
        copy.depth = depth;
        if (!it.picture) {
            // The slot is taken before sorting and travels with the copy, so the third mesh
            // gathered still reads instance 2 wherever the sort puts it.
            copy.instance = static_cast<int>(upload.size());
            const PictureLook look = ButtonLook(it.button);
            MeshInstance inst = Instance(look.adjust * it.obj->transform().localToWorld(), *it.material);
            inst.color *= look.tint;
            upload.push_back(inst);
        }
        sorted.push_back(copy);
    }
    std::sort(sorted.begin(), sorted.end(), [](const FlatItem& a, const FlatItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    if (!upload.empty()) Upload(upload);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    textures.Bind(0, Sampling::Flat);
    batch.SetViewProj(vp);
    const Vec3 camPos = cam.gameObject().transform().position();
    for (const FlatItem& it : sorted) {
        ++stats.hudItems;
        if (it.picture) {
            AppendPicture(batch, textures, *it.obj, *it.picture, it.kind, realTime, ButtonLook(it.button));
            continue;
        }
        // Quads wait in the batch, so those that belong beneath this mesh have to be sent before
        // it is drawn. Each mesh therefore splits the batch, while a run of pictures shares one.
        batch.Flush(stats);
        UseMeshProgram(blendProgram, vp, Mat4(1.0f), camPos, true, false, &cam);
        meshes.Draw(it.shape, 0, instanceBuffer, it.instance, 1);
        ++stats.drawCalls;
        ++stats.instances;
        // UseMeshProgram switched unit 0 to the Surfaces sampling; the pictures after this mesh
        // need Flat.
        textures.Bind(0, Sampling::Flat);
    }
    batch.Flush(stats);
    gl::DepthMask(GL_TRUE);
}

// Makes sure the off-screen target exists at this size and says whether it can be used. On false
// the caller draws at full size, and canScale keeps a failure from being tried again every frame.
// It may change the bound framebuffer, so callers bind their own target afterwards.
bool Renderer::Impl::SceneTarget(glm::ivec2 size) {
    if (!canScale) return false;
    if (sceneFbo && sceneSize == size) return true;
    if (!sceneFbo) {
        gl::GenFramebuffers(1, &sceneFbo);
        gl::GenTextures(1, &sceneColor);
        gl::GenTextures(1, &sceneDepth);
    }
    sceneSize = size;
    const std::pair<unsigned, std::array<GLenum, 3>> parts[] = {
        {sceneColor, {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}},
        {sceneDepth, {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT}},
    };
    for (const auto& [texture, format] : parts) {
        gl::BindTexture(GL_TEXTURE_2D, texture);
        // Gives the same texture new storage, so a change of scale needs no new GL names.
        gl::TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format[0]), size.x, size.y, 0, format[1], format[2],
                       nullptr);
        // There are no mip levels, and GL's default minifying filter would make the texture
        // incomplete without them. Nearest does not roughen the stretched picture, because the
        // blit in Render uses its own filter.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth, 0);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn at full size from now on: slower, but the same picture.
        canScale = false;
        if (warning.empty()) warning = "the 3D view is drawn at full size: this GPU cannot draw into a smaller target";
        return false;
    }
    return true;
}

float Renderer::Impl::NextScale() {
    if (!followFrameTime) return scaleControl.scale();
    const auto now = std::chrono::steady_clock::now();
    const bool first = lastFrame == std::chrono::steady_clock::time_point{};
    // The first frame has nothing to measure from. Zero makes Update return the current scale and
    // count nothing.
    const float seconds = first ? 0.0f : std::chrono::duration<float>(now - lastFrame).count();
    lastFrame = now;
    return scaleControl.Update(seconds);
}

void Renderer::Impl::DrawCamera(Camera& cam, glm::ivec2 size, float aspect, unsigned framebuffer,
                                RenderStats& stats) {
    const Mat4 view = CameraViewMatrix(cam.gameObject());
    const Mat4 proj = CameraProjection(cam, aspect);
    ++stats.cameras;
    if (cam.orthographic) DrawHud(cam, view, proj, stats);
    else DrawWorld(cam, view, proj, size, framebuffer, stats);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// The GL context must still be current here and while impl_ is destroyed afterwards, since members
// such as the meshes release their own objects then. The checks matter after a failed Build, which
// can leave some handles at zero.
Renderer::~Renderer() {
    if (!impl_) return;
    if (impl_->instanceBuffer) gl::DeleteBuffers(1, &impl_->instanceBuffer);
    if (impl_->emptyVao) gl::DeleteVertexArrays(1, &impl_->emptyVao);
    if (impl_->shadowFbo) gl::DeleteFramebuffers(1, &impl_->shadowFbo);
    if (impl_->shadowTexture) gl::DeleteTextures(1, &impl_->shadowTexture);
    if (impl_->sceneFbo) gl::DeleteFramebuffers(1, &impl_->sceneFbo);
    for (unsigned t : {impl_->sceneColor, impl_->sceneDepth})
        if (t) gl::DeleteTextures(1, &t);
}

std::unique_ptr<Renderer> Renderer::Create(bool gles, std::string& error, std::optional<Quality> quality) {
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    // GetString may return null, and a string_view must not be made from that. An empty name
    // matches no software driver, so it leads to the high preset unless the player asked for
    // another.
    const std::string_view driver = name ? name : "";
    const Quality chosen = ChooseQuality(quality, driver);
    auto r = CreateWithPreset(gles, error, chosen, PresetFor(chosen, driver));
    // Only this path adapts to the frame time; a renderer from CreateWithPreset stays at the
    // preset's starting scale until told otherwise.
    if (r) r->FollowFrameTime(true);
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateWithPreset(bool gles, std::string& error, Quality quality,
                                                     const QualityPreset& preset) {
    std::unique_ptr<Renderer> r(new Renderer);
    r->impl_->gles = gles;
    r->impl_->quality = quality;
    r->impl_->settings.shadowMapSize = preset.shadowMapSize;
    r->impl_->anisotropy = preset.anisotropy;
    r->impl_->cheapLighting = preset.cheapLighting;
    r->impl_->blendMips = preset.blendMips;
    r->impl_->scaleControl.Reset({preset.renderScale, preset.lowestRenderScale, preset.highestRenderScale});
    // Every field above has to be set before Build reads it. On failure the partly built renderer
    // is destroyed on return, which frees what was created.
    if (!r->impl_->Build(error)) return nullptr;
    return r;
}

RenderSettings& Renderer::settings() { return impl_->settings; }
Quality Renderer::quality() const { return impl_->quality; }
float Renderer::renderScale() const { return impl_->scaleControl.scale(); }
// Fixes the scale by hand and stops following the frame time. The range is widened to take in the
// request: with limits 0.5 to 1, asking for 0.4 makes them 0.4 to 1. Reset still holds the result
// between 0.25 and 1.
void Renderer::SetRenderScale(float scale) {
    impl_->followFrameTime = false;
    const RenderScaleControl::Limits& was = impl_->scaleControl.limits();
    impl_->scaleControl.Reset({scale, std::min(scale, was.lowest), std::max(scale, was.highest)});
}
void Renderer::FollowFrameTime(bool on) {
    impl_->followFrameTime = on;
    // Forgets the last time stamp, so the pause while following was off is not measured as one
    // long frame.
    impl_->lastFrame = {};
}
const TextureArray& Renderer::textures() const { return impl_->textures; }
const std::string& Renderer::warning() const { return impl_->warning; }

// The target is cleared to black even without a scene. A size of zero returns before the aspect
// ratio is worked out, which would divide by it. The given framebuffer is bound again on return,
// so overlay drawing can follow directly.
RenderStats Renderer::Render(Scene* scene, glm::ivec2 size, unsigned framebuffer) {
    Impl& d = *impl_;
    RenderStats stats;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::Viewport(0, 0, size.x, size.y);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene || size.x <= 0 || size.y <= 0) return stats;

    d.cameras.clear();
    d.worldMeshes.clear();
    d.worldPictures.clear();
    d.hudItems.clear();
    d.order = 0;
    d.realTime = scene->engine().clock().unscaledTime();
    for (SceneObject* root : scene->roots()) d.Collect(*root, false, nullptr);
    // Shallow cameras first; equal depths keep scene order (a stable insertion sort, no allocation).
    for (std::size_t i = 1; i < d.cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && d.cameras[j - 1]->depth > d.cameras[j]->depth; --j)
            std::swap(d.cameras[j - 1], d.cameras[j]);

    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const float scale = d.NextScale();
    // At 1280 by 720 a scale of 0.6 gives 768 by 432, and at least one pixel remains on each axis.
    // The aspect ratio is taken from the full size, so rounding here does not distort the view.
    const glm::ivec2 small = glm::max(glm::ivec2(glm::round(Vec2(size) * scale)), glm::ivec2(1));
    const bool scaled = small != size;
    bool inTarget = false, hudDrawn = false;
    const auto stretch = [&] {
        // Onto the screen before anything is drawn over the 3D view.
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, d.sceneFbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // Copies colour only: GL allows linear filtering in a blit for colour but not for depth. A
        // 3D view drawn later clears depth for itself.
        gl::BlitFramebuffer(0, 0, small.x, small.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        inTarget = false;
    };
    for (Camera* cam : d.cameras) {
        // A 3D view over a HUD already on the screen is drawn there, at full size.
        if (!cam->orthographic && scaled && !hudDrawn && (inTarget || d.SceneTarget(small))) {
            // Cleared once for a run of 3D cameras, so the second draws over the first in the same
            // target. With two 3D cameras and then a HUD, both share the small target, one stretch
            // follows, and the HUD is drawn on top at full size.
            if (!inTarget) {
                gl::BindFramebuffer(GL_FRAMEBUFFER, d.sceneFbo);
                gl::Viewport(0, 0, small.x, small.y);
                gl::DepthMask(GL_TRUE);
                gl::ClearColor(0, 0, 0, 1);
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                inTarget = true;
            }
            gl::BindFramebuffer(GL_FRAMEBUFFER, d.sceneFbo);
            gl::Viewport(0, 0, small.x, small.y);
            d.DrawCamera(*cam, small, aspect, d.sceneFbo, stats);
            continue;
        }
        if (inTarget) stretch();
        hudDrawn = hudDrawn || cam->orthographic;
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::Viewport(0, 0, size.x, size.y);
        d.DrawCamera(*cam, size, aspect, framebuffer, stats);
    }
    // Needed when the last camera was a 3D one, as no later camera has triggered the stretch.
    if (inTarget) stretch();
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return stats;
}

// Sets coordinates with the origin in the middle, y up and kHudHeight units from bottom to top,
// whatever the pixel size; only the width follows the aspect ratio. Rectangles and text then
// collect in the batch, and nothing is drawn until EndOverlay.
void Renderer::BeginOverlay(glm::ivec2 size) {
    impl_->overlaySize = size;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    const float h = kHudHeight * 0.5f;
    impl_->batch.SetViewProj(glm::ortho(-h * aspect, h * aspect, -h, h, -1.0f, 1.0f));
}

void Renderer::OverlayRect(Vec2 centre, Vec2 size, const Color& color, const std::string& picture) {
    const float x0 = centre.x - size.x / 2, x1 = centre.x + size.x / 2;
    const float y0 = centre.y - size.y / 2, y1 = centre.y + size.y / 2;
    // Corners run counter-clockwise from the lower left.
    impl_->batch.Quad({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {0, 0, 1, 1},
                      static_cast<float>(impl_->textures.Layer(picture)), ToVec4(color));
}

void Renderer::OverlayText(Vec2 at, const std::string& text, float size, const Color& color, bool bold) {
    TextStyle style{size, 0, bold, ToVec4(color)};
    AppendText(impl_->batch, impl_->textures, Mat4(1.0f), at, text, style);
}

// Sets all the state it needs, because the last camera may have left depth testing or culling on.
// It draws into whichever framebuffer is bound.
void Renderer::EndOverlay(RenderStats& stats) {
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    impl_->textures.Bind(0, Sampling::Flat);
    impl_->batch.Flush(stats);
}

}  // namespace rm
