#pragma once

// Owners of OpenGL objects, for the back end alone: this header brings in OpenGL's.

#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <initializer_list>
#include <memory>
#include <string_view>

namespace engine::gl {

/// Textures and meshes can outlive the context that held their copies. Such a copy is dead: it is not freed, and
/// is made again in the next context.
class Object : public GpuCopy {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const;
    static void AbandonAll();

private:
    int _context;
};

class Program : public Object {
public:
    /// Throws DisplayError when the driver refuses the source. `shared` goes before the fragment shader.
    Program(std::string_view vertexShader, std::string_view fragmentShader, std::string_view shared = {});
    ~Program() override;

    void Use() const { glUseProgram(_id); }
    GLint operator[](const char* uniform) const { return glGetUniformLocation(_id, uniform); }

private:
    GLuint _id;
};

/// Vertices and 32-bit indices.
class Geometry : public Object {
public:
    struct Attribute {
        GLint count;
        GLenum type;
        std::size_t offset;
    };

    Geometry(std::size_t stride, std::initializer_list<Attribute> attributes);
    ~Geometry() override;

    void Bind() const { glBindVertexArray(_array); }
    void Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices, std::size_t indexCount);

private:
    GLuint _array = 0;
    GLuint _buffers[2]{};
};

class Texture2D : public Object {
public:
    Texture2D(int width, int height, GLenum format, bool mipmapped = false);
    ~Texture2D() override;

    void Bind() const { glBindTexture(GL_TEXTURE_2D, _id); }
    GLuint Id() const { return _id; }
    bool Mipmapped() const { return _mipmapped; }
    /// Premultiplies alpha on the way, so that filtering leaves no dark fringes.
    void UploadRows(const Image& image, int top, int bottom);
    /// Binds it and samples it so from now on. Without its smaller copies a trilinear texture is sampled bilinearly.
    void Sample(FilterMode filter, bool repeats);

private:
    GLuint _id = 0;
    bool _mipmapped;
    bool _sampled = false;
    FilterMode _filter = FilterMode::Bilinear;
    bool _repeats = false;
};

/// A texture to draw into, with a depth buffer and optional multisampling.
class Target : public Texture2D {
public:
    Target(int width, int height, int samples);
    ~Target() override;

    void BindForDrawing() const;
    /// Brings the texture up to date and binds it for reading.
    void Resolve() const;

    const int width;
    const int height;
    const int samples;

private:
    GLuint _resolved = 0;
    GLuint _multisampled = 0;
    GLuint _buffers[2]{};
};

class ShadowMap : public Texture2D {
public:
    explicit ShadowMap(int size);
    ~ShadowMap() override;

    void BindForDrawing() const;

private:
    int _size;
    GLuint _framebuffer = 0;
};

} // namespace engine::gl
