#pragma once

#include "engine/render/graphics_backend.h"
#include "engine/render/image.h"

#include <memory>
#include <string_view>

namespace engine {

class ImagePasses;
class Texture;

namespace gl {
class Program;
class Target;
} // namespace gl

/// Draws with OpenGL ES 3. A context must be current for as long as it lives.
class GlBackend final : public GraphicsBackend {
public:
    /// Smooth edges cost a software rasteriser over half its speed, so for play it goes without.
    enum class Purpose { Play, Stills };

    explicit GlBackend(Purpose purpose);
    ~GlBackend() override;

    void BeginFrame(int width, int height) override;
    void Draw(const CameraPass& pass, const Canvas& overlay) override;

    /// Copies the finished frame to the window's back buffer.
    void CopyToWindow();
    Image ReadScreen();

private:
    void _DrawShadowMap(const CameraPass& pass);
    void _DrawSky(const CameraPass& pass);
    void _DrawItems(const CameraPass& pass);
    void _DrawOverlay(const Canvas& canvas);
    void _UseMaterial(const Material& material);
    void _DrawMesh(const Mesh& mesh);
    void _BindTexture(const Texture* texture);
    void _PrepareTarget(const RenderTexture& texture, int samples);
    const gl::Target* _Scratch(int index, const gl::Target& like);
    const gl::Program& _ImageProgram(std::string_view shader);
    void _ApplyEffects(const ImagePasses& effects, const gl::Target& picture, const gl::Target& destination);

    struct Resources;
    std::unique_ptr<Resources> _gl;
};

} // namespace engine
