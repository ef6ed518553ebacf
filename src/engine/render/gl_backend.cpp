/*
 * Draws camera passes with OpenGL. BeginFrame prepares the screen target and has to come first;
 * Draw then paints one camera's pass into it or into a render texture, and CopyToWindow or
 * ReadScreen takes the finished picture. Within a pass the order is shadow map, sky, meshes, image
 * effects, overlay. GPU copies belong to the meshes and textures themselves and are made or
 * refreshed when they are drawn, while programs and shared targets live in Resources. Blending,
 * depth and culling state carries over from one step to the next, so moving a step can change how
 * the others draw.
 */
#include "engine/render/gl_backend.h"

#include "engine/render/canvas.h"
#include "engine/render/gl_image_shaders.h"
#include "engine/render/gl_objects.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/mesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <map>

namespace engine {
namespace {

constexpr int kSmoothSamples = 4;
constexpr int kFineShadowMapSize = 2048;
constexpr int kCoarseShadowMapSize = 1024;
constexpr int kShadowMapUnit = 1;

void Set(GLint uniform, float value)
{
    glUniform1f(uniform, value);
}

void Set(GLint uniform, int value)
{
    glUniform1i(uniform, value);
}

void Set(GLint uniform, Vec2 value)
{
    glUniform2fv(uniform, 1, glm::value_ptr(value));
}

void Set(GLint uniform, Vec3 value)
{
    glUniform3fv(uniform, 1, glm::value_ptr(value));
}

void Set(GLint uniform, Vec4 value)
{
    glUniform4fv(uniform, 1, glm::value_ptr(value));
}

void Set(GLint uniform, const glm::mat3& value)
{
    glUniformMatrix3fv(uniform, 1, GL_FALSE, glm::value_ptr(value));
}

void Set(GLint uniform, const Mat4& value)
{
    glUniformMatrix4fv(uniform, 1, GL_FALSE, glm::value_ptr(value));
}

Vec3 Rgb(Color color)
{
    return {color.r, color.g, color.b};
}

// Looks for Mesa's two processor-only renderers by name. It needs a current OpenGL context.
bool IsSoftwareRasteriser()
{
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos;
}

bool IsRenderTexture(const Texture* texture)
{
    return dynamic_cast<const RenderTexture*>(texture) != nullptr;
}

/// Scale and offset of texture coordinates. OpenGL fills a render texture from the bottom up.
Vec4 Tiling(const Texture* texture, Vec2 scale = Vec2(1), Vec2 offset = Vec2(0))
{
    // The result is 1 - (v * scale + offset): with scale 1 and offset 0.2, v = 0.3 becomes 0.5.
    if (IsRenderTexture(texture))
        return {scale.x, -scale.y, offset.x, 1 - offset.y};
    return {scale, offset};
}

// The cast is unchecked, so the caller has to name the type that was stored, or a base of it. A
// copy that was never made and one that is no longer alive both give null, which callers take as
// the sign to make it again.
template <class Copy>
Copy* Living(const std::unique_ptr<GpuCopy>& copy)
{
    auto* object = static_cast<Copy*>(copy.get());
    return object != nullptr && object->IsAlive() ? object : nullptr;
}

// Replaces the copy and returns a pointer that `copy` still owns. Pointers to the previous copy
// dangle afterwards.
template <class Copy, class... Arguments>
Copy* Remake(std::unique_ptr<GpuCopy>& copy, Arguments&&... arguments)
{
    copy = std::make_unique<Copy>(std::forward<Arguments>(arguments)...);
    return static_cast<Copy*>(copy.get());
}

/// A program over the mesh vertex shader, with the uniforms that change from mesh to mesh looked up once.
struct MeshProgram : gl::Program {
    explicit MeshProgram(std::string_view fragmentShader, std::string_view shared = gl::kSurfaceShaderPrelude)
        : Program(gl::kMeshVertexShader, fragmentShader, shared)
    {
    }

    // Sets what stays the same for a whole pass. Uniforms belong to one program, so each program
    // that draws in the pass needs its own call.
    void Begin(const CameraPass& pass) const
    {
        const Ambience& ambience = pass.ambience;
        const Program& uniforms = *this;
        Use();
        Set(uniforms["uToClip"], pass.toClip);
        Set(uniforms["uEye"], pass.eye);
        Set(uniforms["uFogColor"], Vec4(Rgb(ambience.fogColor), ambience.fog ? 1 : 0));
        // The end is kept at least 1 beyond the start, so the range never has zero or negative
        // length: start 10 and end 5 give 10 to 11.
        Set(uniforms["uFogRange"], Vec2(ambience.fogStart, std::max(ambience.fogEnd, ambience.fogStart + 1)));
        Set(uniforms["uAmbientAbove"], ToLinear(ambience.lightAbove));
        Set(uniforms["uAmbientBelow"], ToLinear(ambience.lightBelow));
        Set(uniforms["uRim"], ToLinear(ambience.rim));
        Set(uniforms["uSunDirection"], pass.sun.direction);
        Set(uniforms["uSunColor"], pass.sun.color);
        Set(uniforms["uShadows"], pass.sun.toShadowMap ? 1 : 0);
        Set(uniforms["uToShadowMap"], pass.sun.toShadowMap.value_or(Mat4(1)));
        Set(uniforms["uShadowMap"], kShadowMapUnit);
    }

    // Writes to the program in use, so Use has to come first. The shadow pass calls this without
    // Begin.
    void Place(const Mat4& matrix) const
    {
        const glm::mat3 basis(matrix);
        Set(toWorld, matrix);
        // The inverse transpose keeps normals at right angles to surfaces that are scaled
        // unevenly: a scale of 2 along x halves a normal's x.
        Set(normalToWorld, glm::transpose(glm::inverse(basis)));
        // A mirroring matrix has a negative determinant and turns every triangle's winding round.
        // Without the switch, culling would remove the front faces of mirrored meshes.
        glFrontFace(glm::determinant(basis) < 0 ? GL_CCW : GL_CW);
    }

    void Dress(const Material& material) const
    {
        Set(color, Vec4(Rgb(material.color), material.color.a));
        Set(emission, Rgb(material.emission));
        Set(finish, Vec3(material.gloss, material.metal, material.glow));
        Set(additive, material.shading == Shading::Additive ? 1.0f : 0.0f);
        Set(tiling, Tiling(material.texture.Get().Get(), material.tiling, material.offset));
    }

    /// Picks the lights that reach the bounds most strongly.
    void Light(const std::vector<PointLight>& lights, const Bounds& bounds) const
    {
        // Falls with the square of the distance left: a light of range 10 at distance 5 keeps 0.5
        // * 0.5 = 0.25 of its colour's length. Beyond its range it counts as 0.
        const auto strength = [&bounds](const PointLight& light) {
            const float reach = std::max(1 - bounds.DistanceTo(light.position) / light.range, 0.0f);
            return reach * reach * glm::length(light.color);
        };
        std::array<PointLight, gl::kLightsPerMesh> best;
        // Copies at most as many lights as the array holds, strongest first; `last` marks the end
        // of those written when there are fewer.
        const auto last = std::ranges::partial_sort_copy(lights, best, std::greater{}, strength, strength).out;

        std::array<Vec4, gl::kLightsPerMesh> positions{};
        std::array<Vec3, gl::kLightsPerMesh> colors{};
        int count = 0;
        // The order is descending, so the first light of strength 0 ends the search.
        for (auto light = best.begin(); light != last && strength(*light) > 0; ++light, ++count) {
            positions[count] = {light->position, light->range};
            colors[count] = light->color;
        }
        // With no light in reach the count is 0, and the two array calls below then change
        // nothing.
        Set(lightCount, count);
        glUniform4fv(lightPosition, count, glm::value_ptr(positions[0]));
        glUniform3fv(lightColor, count, glm::value_ptr(colors[0]));
    }

    // These initialisers run after the base class is constructed, so the program already exists
    // when its uniforms are looked up.
    GLint toWorld = (*this)["uToWorld"];
    GLint normalToWorld = (*this)["uNormalToWorld"];
    GLint color = (*this)["uColor"];
    GLint emission = (*this)["uEmission"];
    GLint finish = (*this)["uFinish"];
    GLint additive = (*this)["uAdditive"];
    GLint tiling = (*this)["uTiling"];
    GLint lightCount = (*this)["uLightCount"];
    GLint lightPosition = (*this)["uLightPosition"];
    GLint lightColor = (*this)["uLightColor"];
};

/// A full-screen shader over the picture so far.
struct ImageProgram : gl::Program {
    explicit ImageProgram(std::string_view fragmentShader)
        : Program(gl::kImageVertexShader, fragmentShader, gl::kImagePrelude)
    {
    }
};

/// The texture units of an image pass: the picture on the first, the pass's own textures from the third on.
constexpr int kPictureUnit = 0;
// Unit 1 is skipped because the shadow map stays bound there.
constexpr int kFirstValueUnit = 2;

// Offsets follow MeshVertex by themselves, but a change to a field's type or number of components
// has to be repeated here.
struct MeshGeometry : gl::Geometry {
    MeshGeometry()
        : Geometry(sizeof(MeshVertex), {{3, GL_FLOAT, offsetof(MeshVertex, position)},
                                        {3, GL_FLOAT, offsetof(MeshVertex, normal)},
                                        {2, GL_FLOAT, offsetof(MeshVertex, uv)},
                                        {4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, color)}})
    {
    }
};

} // namespace

// Everything the backend owns on the GPU. The members create OpenGL objects as they are
// constructed, so the context must be current by then.
struct GlBackend::Resources {
    explicit Resources(bool fine)
        : samples(fine ? kSmoothSamples : 0), shadowMap(fine ? kFineShadowMapSize : kCoarseShadowMapSize)
    {
    }

    int samples;
    gl::ShadowMap shadowMap;
    std::unique_ptr<gl::Target> screen;
    // Stands in wherever _BindTexture is given no texture.
    Texture white{Image(1, 1, {255, 255, 255, 255})};

    MeshProgram lit{gl::kLitFragmentShader};
    MeshProgram unlit{gl::kUnlitFragmentShader};
    MeshProgram shadow{gl::kShadowFragmentShader, {}};
    gl::Program sky{gl::kSkyVertexShader, gl::kSkyFragmentShader};
    gl::Program canvas{gl::kCanvasVertexShader, gl::kCanvasFragmentShader};
    // Holds no vertices. Drawing needs some vertex array bound, even when the shader works out its
    // three corners from the vertex number.
    gl::Geometry noGeometry{0, {}};
    // The keys are views and don't own their text, so a shader's name has to outlive its entry.
    std::map<std::string_view, std::unique_ptr<ImageProgram>> imagePrograms;
    /// The temporary targets that image passes write into, in turn.
    std::array<std::unique_ptr<gl::Target>, 2> scratch;
    gl::Geometry canvasGeometry{sizeof(Canvas::Vertex),
                                {{2, GL_FLOAT, offsetof(Canvas::Vertex, position)},
                                 {2, GL_FLOAT, offsetof(Canvas::Vertex, uv)},
                                 {4, GL_UNSIGNED_BYTE, offsetof(Canvas::Vertex, color)},
                                 {4, GL_UNSIGNED_BYTE, offsetof(Canvas::Vertex, options)}}};
};

// Smoothing and the larger shadow map are used for stills on any renderer, but for other purposes
// only when the renderer is not a software one.
GlBackend::GlBackend(Purpose purpose)
    : _gl(std::make_unique<Resources>(purpose == Purpose::Stills || !IsSoftwareRasteriser()))
{
    // Colours are expected already multiplied by their alpha. Half-transparent white is 0.5 in all
    // four channels, and a colour with alpha 0 is simply added to the picture.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    // The shadow map is bound once to a unit of its own. Unit 0 is made active again because later
    // texture binds go to whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    _gl->shadowMap.Bind();
    glActiveTexture(GL_TEXTURE0);
}

// The backend's own objects go first. Copies held by meshes and textures can outlive it, which is
// why Living asks whether a copy is still alive.
GlBackend::~GlBackend()
{
    _gl.reset();
    gl::Object::AbandonAll();
}

// The target is made again only when the size changes. Depth is left alone here, since Draw clears
// it for each pass that needs it.
void GlBackend::BeginFrame(int width, int height)
{
    std::unique_ptr<gl::Target>& screen = _gl->screen;
    if (!screen || screen->width != width || screen->height != height)
        screen = std::make_unique<gl::Target>(width, height, _gl->samples);
    screen->BindForDrawing();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlBackend::Draw(const CameraPass& pass, const Canvas& overlay)
{
    // The previous pass may have ended with its overlay, which leaves depth testing and culling
    // off and blending on.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Clearing depth obeys this mask. A see-through mesh drawn last in the previous pass leaves it
    // off, and the clears below would then do nothing.
    glDepthMask(GL_TRUE);
    // Comes before the pass's target is bound, because it draws into a target of its own.
    if (pass.sun.toShadowMap)
        _DrawShadowMap(pass);

    // Making a target binds it, so those of the textures to be shown are made first.
    for (const Canvas::Batch& batch : overlay.Batches())
        _BindTexture(batch.texture);
    for (const DrawItem& item : pass.items) {
        if (item.material->texture)
            _BindTexture(item.material->texture.Get().Get());
    }
    for (const ImagePass& effect : pass.effects.All()) {
        for (int i = 0; i < effect.valueCount; ++i) {
            if (effect.values[i].texture != nullptr)
                _BindTexture(effect.values[i].texture);
        }
    }
    // A pass can ask for more samples than the backend uses, but not for fewer.
    if (pass.target != nullptr)
        _PrepareTarget(*pass.target, std::max(_gl->samples, pass.samples));
    const gl::Target* destination = pass.target != nullptr ? Living<gl::Target>(pass.target->_gpu) : _gl->screen.get();
    // With effects the scene goes into the first scratch target, and the last effect writes the
    // destination.
    const gl::Target* target = pass.effects.All().empty() ? destination : _Scratch(0, *destination);
    target->BindForDrawing();
    if (target != destination && !pass.clearColor && !pass.drawSky) {
        // A camera that keeps the picture before it keeps it under its effects too.
        destination->Resolve();
        // Resolving can change what is bound, so the scratch target is bound again to receive the
        // copy.
        target->BindForDrawing();
        glBlitFramebuffer(0, 0, destination->width, destination->height, 0, 0, target->width, target->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // Multiplied by alpha to suit the blending: (1, 0.5, 0) with alpha 0.5 clears to (0.5, 0.25,
    // 0, 0.5).
    if (const std::optional<Color>& color = pass.clearColor)
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    // A pass with neither meshes nor sky has no use for depth, so a camera that only draws an
    // overlay doesn't pay for clearing it.
    glClear((pass.items.empty() && !pass.drawSky ? 0 : GL_DEPTH_BUFFER_BIT) |
            (pass.clearColor ? GL_COLOR_BUFFER_BIT : 0));
    if (pass.drawSky)
        _DrawSky(pass);
    _DrawItems(pass);
    if (target != destination)
        _ApplyEffects(pass.effects, *target, *destination);
    // Drawn after the effects so that they don't alter it. The destination is bound by now on
    // either path, as the last effect wrote to it.
    _DrawOverlay(overlay);
    // A render texture has to be resolved before another pass samples it. The screen waits for
    // CopyToWindow or ReadScreen.
    if (pass.target != nullptr)
        destination->Resolve();
}

// Slot 0 takes the samples of `like` because the scene is drawn into it. Slot 1 only receives
// full-screen passes, which have no edges to smooth.
const gl::Target* GlBackend::_Scratch(int index, const gl::Target& like)
{
    std::unique_ptr<gl::Target>& scratch = _gl->scratch.at(static_cast<size_t>(index));
    if (!scratch || scratch->width != like.width || scratch->height != like.height || !scratch->IsAlive())
        scratch = std::make_unique<gl::Target>(like.width, like.height, index == 0 ? like.samples : 0);
    return scratch.get();
}

// Builds a program the first time its name is asked for and keeps it. A name other than the three
// tested gets the noise and grain shader.
const gl::Program& GlBackend::_ImageProgram(std::string_view shader)
{
    std::unique_ptr<ImageProgram>& program = _gl->imagePrograms[shader];
    if (!program) {
        const std::string_view source = shader == "GreyRamp"      ? gl::kGreyRampShader
                                        : shader == "ColorLookup" ? gl::kColorLookupShader
                                        : shader == "Blur"        ? gl::kBlurShader
                                                                  : gl::kNoiseAndGrainShader;
        program = std::make_unique<ImageProgram>(source);
    }
    return *program;
}

void GlBackend::_ApplyEffects(const ImagePasses& effects, const gl::Target& picture, const gl::Target& destination)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const std::span<const ImagePass> passes = effects.All();
    const gl::Target* source = &picture;
    for (size_t i = 0; i < passes.size(); ++i) {
        const ImagePass& pass = passes[i];
        // The picture starts in slot 0, so a pass never reads the target it writes. Three effects
        // go from slot 0 to 1, from 1 to 0, and from 0 to the destination.
        const gl::Target* into = i + 1 == passes.size() ? &destination : _Scratch(i % 2 == 0 ? 1 : 0, destination);
        const gl::Program& program = _ImageProgram(pass.shader);
        // Has to come before the next target is bound, since resolving can change the binding.
        source->Resolve();
        into->BindForDrawing();
        program.Use();
        glActiveTexture(GL_TEXTURE0 + kPictureUnit);
        source->Bind();
        Set(program["_MainTex"], kPictureUnit);
        int unit = kFirstValueUnit;
        for (int v = 0; v < pass.valueCount; ++v) {
            const ShaderValue& value = pass.values[v];
            const std::string name(value.name);
            if (value.isTexture) {
                // A missing texture binds white; left unbound, the sampler would read the picture itself.
                glActiveTexture(GL_TEXTURE0 + unit);
                _BindTexture(value.texture);
                // Only textures use up a unit, so two textures with a vector between them get
                // units 2 and 3.
                Set(program[name.c_str()], unit++);
            } else {
                Set(program[name.c_str()], value.vector);
            }
        }
        // Later calls to _BindTexture outside this loop count on unit 0 being active.
        glActiveTexture(GL_TEXTURE0);
        _gl->noGeometry.Bind();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        source = into;
    }
}

// Relies on Draw having turned on depth testing and depth writes. Only positions matter here, so
// neither Begin nor Dress is called, and uToClip takes the light's matrix instead of the camera's.
void GlBackend::_DrawShadowMap(const CameraPass& pass)
{
    const MeshProgram& program = _gl->shadow;
    _gl->shadowMap.BindForDrawing();
    glClear(GL_DEPTH_BUFFER_BIT);
    program.Use();
    Set(program["uToClip"], *pass.sun.toShadowMap);
    for (const DrawItem& item : pass.shadowCasters) {
        program.Place(item.toWorld);
        _DrawMesh(*item.mesh);
    }
}

void GlBackend::_DrawSky(const CameraPass& pass)
{
    const gl::Program& program = _gl->sky;
    program.Use();
    // The inverse leads from a place on the screen back into the world, which gives the shader a
    // direction to look in.
    Set(program["uFromClip"], glm::inverse(pass.toClip));
    Set(program["uEye"], pass.eye);
    Set(program["uZenith"], Rgb(pass.ambience.zenith));
    Set(program["uHorizon"], Rgb(pass.ambience.horizon));
    // Culling is on and Place may have left either winding, so the sky's triangle sets its own.
    glFrontFace(GL_CCW);
    _gl->noGeometry.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws in the order given, so see-through meshes have to be placed in the list after what should
// show through them.
void GlBackend::_DrawItems(const CameraPass& pass)
{
    if (pass.items.empty())
        return;
    _gl->lit.Begin(pass);
    _gl->unlit.Begin(pass);
    for (const DrawItem& item : pass.items) {
        const Material& material = *item.material;
        const MeshProgram& program = material.shading == Shading::Lit ? _gl->lit : _gl->unlit;
        // Place, Dress and Light write to the program in use, so the switch has to come before
        // them. What Begin set is kept by each program across switches.
        program.Use();
        program.Place(item.toWorld);
        program.Dress(material);
        if (material.shading == Shading::Lit)
            program.Light(pass.lights, item.worldBounds);
        _UseMaterial(material);
        _DrawMesh(*item.mesh);
    }
}

// See-through surfaces are tested against depth but don't write it, so they don't hide what is
// drawn behind them later. Additive ones show both of their sides.
void GlBackend::_UseMaterial(const Material& material)
{
    const bool seeThrough = material.IsSeeThrough();
    (seeThrough ? glEnable : glDisable)(GL_BLEND);
    (material.shading == Shading::Additive ? glDisable : glEnable)(GL_CULL_FACE);
    glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
    _BindTexture(material.texture.Get().Get());
}

void GlBackend::_DrawOverlay(const Canvas& canvas)
{
    if (canvas.Batches().empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const gl::Program& program = _gl->canvas;
    program.Use();
    Set(program["uSize"], canvas.Size());
    // All batches share one upload, and each then draws its own stretch of the indices.
    _gl->canvasGeometry.Upload(canvas.Vertices().data(), canvas.Vertices().size_bytes(), canvas.Indices().data(),
                               canvas.Indices().size());
    for (const Canvas::Batch& batch : canvas.Batches()) {
        _BindTexture(batch.texture);
        Set(program["uTiling"], Tiling(batch.texture));
        // The last argument is an offset in bytes, not a pointer to memory: a batch that starts at
        // index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
}

void GlBackend::_DrawMesh(const Mesh& mesh)
{
    auto* geometry = Living<MeshGeometry>(mesh._gpu);
    if (geometry == nullptr) {
        geometry = Remake<MeshGeometry>(mesh._gpu);
        // A new copy is empty, so the mesh counts as changed even if its data was uploaded to an
        // earlier copy.
        mesh._stale = true;
    }
    if (std::exchange(mesh._stale, false))
        geometry->Upload(mesh._vertices.data(), mesh._vertices.size() * sizeof(MeshVertex), mesh._indices.data(),
                         mesh._indices.size());
    geometry->Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh._indices.size()), GL_UNSIGNED_INT, nullptr);
}

// Binds to the active texture unit and first brings the GPU copy up to date. The copy and the
// stale rows change even though the texture is const.
void GlBackend::_BindTexture(const Texture* texture)
{
    const Texture& shown = texture != nullptr ? *texture : _gl->white;
    auto* copy = Living<gl::Texture2D>(shown._gpu);
    // Tiled and trilinear pictures get their smaller copies; one that has become so since its copy was made is
    // made again.
    const bool mipmapped = shown.repeats || shown.filterMode == FilterMode::Trilinear;
    // A render texture can be shown before any camera has drawn into it, so its copy is made as a
    // target that _PrepareTarget can find.
    if (copy == nullptr && IsRenderTexture(texture)) {
        copy = Remake<gl::Target>(shown._gpu, shown._width, shown._height, _gl->samples);
    } else if (copy == nullptr || (!IsRenderTexture(texture) && copy->Mipmapped() != mipmapped)) {
        copy = Remake<gl::Texture2D>(shown._gpu, shown._width, shown._height, GL_RGBA8, mipmapped);
        // The new copy has no content yet, so every row is marked for upload.
        shown._staleTop = 0;
        shown._staleBottom = shown._height;
    }
    // Equal bounds mean that nothing has changed. Stale rows from 10 up to 20 upload those ten
    // rows alone.
    if (shown._staleTop != shown._staleBottom) {
        copy->UploadRows(shown.Pixels(), shown._staleTop, shown._staleBottom);
        shown._staleTop = shown._staleBottom = 0;
    }
    // Set at every bind, because the filter and repeat settings can change without the copy being
    // made again.
    copy->Sample(shown.filterMode, shown.repeats);
}

void GlBackend::_PrepareTarget(const RenderTexture& texture, int samples)
{
    // What the texture showed is drawn again in this pass, so it may be made afresh with another sample count.
    const auto* target = Living<gl::Target>(texture._gpu);
    if (target == nullptr || target->samples != samples)
        Remake<gl::Target>(texture._gpu, texture._width, texture._height, samples);
}

// Copies pixel for pixel without scaling, and leaves the window's framebuffer bound for drawing.
void GlBackend::CopyToWindow()
{
    const gl::Target& screen = *_gl->screen;
    screen.Resolve();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.width, screen.height, 0, 0, screen.width, screen.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

Image GlBackend::ReadScreen()
{
    const gl::Target& screen = *_gl->screen;
    screen.Resolve();
    Image image(screen.width, screen.height);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL returns the bottom row first, so rows trade places around the middle. With height 5,
    // rows 0 and 4 and rows 1 and 3 are swapped, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.At(0, y), &image.At(0, y + 1), &image.At(0, image.height - 1 - y));
    // A camera's clear colour can leave alpha below 255 in the screen target; the image returned
    // is opaque throughout.
    for (Pixel& pixel : image.pixels)
        pixel.a = 255;
    return image;
}

} // namespace engine
