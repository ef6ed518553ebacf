/*
 * Wraps OpenGL names in owning objects: shader programs, vertex arrays, textures, render targets
 * and shadow maps. An object notes the value of a process-wide counter when it is built, and
 * AbandonAll raises that counter, so whatever was built earlier reports itself dead. Building
 * geometry, a texture or a framebuffer leaves it bound, and later steps rely on that binding while
 * they also replace the caller's. Target and ShadowMap extend Texture2D: the base makes the
 * texture first, then the derived constructor attaches it to a framebuffer.
 */
#include "engine/render/gl_objects.h"

#include "engine/device/application.h"

#include <algorithm>
#include <bit>

namespace engine::gl {
namespace {

// Not a Global: it counts the contexts of the whole process.
int currentContext = 0;

void AttachShader(GLuint program, GLenum stage, std::string_view shared, std::string_view body)
{
    // GLSL ES wants the version directive first, so neither `shared` nor `body` may carry its own.
    // sampler2DShadow has no default precision there, and a shader declaring one would not compile
    // without the last line.
    const std::string source = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" +
                               std::string(shared) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[1024] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    // An attached shader is only marked here; the driver keeps it until the program lets go of it.
    glDeleteShader(shader);
    if (compiled == GL_FALSE)
        throw DisplayError(std::string("The graphics driver refused a shader: ") + log);
}

// Attaches to whichever framebuffer is bound at the moment. Zero samples gives ordinary
// single-sampled storage.
void AttachBuffer(GLuint buffer, GLenum attachment, GLenum format, int width, int height, int samples)
{
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

GLuint BindNewFramebuffer()
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return framebuffer;
}

// Adding 127 rounds to the nearest value: channel 10 at alpha 200 gives 2127 / 255 = 8, where
// plain division would give 7. At alpha 255 a channel comes out unchanged.
Pixel Premultiplied(Pixel pixel)
{
    const auto scaled = [pixel](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
    return {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

} // namespace

Object::Object() : _context(currentContext) {}

// A name from an earlier context may belong to something else in the present one, so destructors
// ask this before they delete by name.
bool Object::IsAlive() const
{
    return _context == currentContext;
}

// Frees nothing. Objects built from here on carry the new number and are alive.
void Object::AbandonAll()
{
    ++currentContext;
}

Program::Program(std::string_view vertexShader, std::string_view fragmentShader, std::string_view shared)
    : _id(glCreateProgram())
{
    AttachShader(_id, GL_VERTEX_SHADER, {}, vertexShader);
    AttachShader(_id, GL_FRAGMENT_SHADER, shared, fragmentShader);
    glLinkProgram(_id);
    GLint linked = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &linked);
    // Two stages that compile separately can still fail here, for instance when a fragment input
    // has no matching vertex output.
    if (linked == GL_FALSE)
        throw DisplayError("The graphics driver could not link a shader program");
}

Program::~Program()
{
    glDeleteProgram(_id);
}

Geometry::Geometry(std::size_t stride, std::initializer_list<Attribute> attributes)
{
    glGenVertexArrays(1, &_array);
    glGenBuffers(2, _buffers);
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    // The vertex array records this binding, so it must be bound first; afterwards Bind() alone
    // brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
    // Locations follow the order of the list, which must match the layout numbers in the vertex
    // shader. Types other than float are normalised, so an unsigned byte of 255 arrives as 1.0.
    GLuint location = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.count, attribute.type, attribute.type != GL_FLOAT,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.offset));
    }
}

Geometry::~Geometry()
{
    if (!IsAlive())
        return;
    glDeleteBuffers(2, _buffers);
    glDeleteVertexArrays(1, &_array);
}

void Geometry::Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                      std::size_t indexCount)
{
    Bind();
    // The vertex array does not record the GL_ARRAY_BUFFER binding, so this buffer has to be bound
    // again, unlike the index buffer.
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof *indices), indices,
                 GL_DYNAMIC_DRAW);
}

Texture2D::Texture2D(int width, int height, GLenum format, bool mipmapped) : _mipmapped(mipmapped)
{
    // Counts the sizes down to one pixel: for 300 by 100, bit_width(300) is 9, for widths 300,
    // 150, 75, 37, 18, 9, 4, 2 and 1.
    const auto levels = mipmapped ? std::bit_width(static_cast<unsigned>(std::max(width, height))) : 1;
    glGenTextures(1, &_id);
    Bind();
    glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels), format, width, height);
    Sample(FilterMode::Bilinear, false);
}

void Texture2D::Sample(FilterMode filter, bool repeats)
{
    Bind();
    // The texture is bound before this early return, since callers count on that. `_sampled` makes
    // the first call write the parameters even when they equal the fields' initial values.
    if (_sampled && filter == _filter && repeats == _repeats)
        return;
    _sampled = true;
    _filter = filter;
    _repeats = repeats;
    GLenum smaller = GL_LINEAR;
    if (filter == FilterMode::Nearest)
        smaller = _mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    else if (_mipmapped)
        smaller = filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(smaller));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == FilterMode::Nearest ? GL_NEAREST : GL_LINEAR);
    for (const GLenum direction : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, direction, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

Texture2D::~Texture2D()
{
    if (IsAlive())
        glDeleteTextures(1, &_id);
}

// Replaces rows from `top` up to but not including `bottom`, which must lie within both the image
// and the texture. With a width of 64, rows 10 to 12 are pixels 640 to 767.
void Texture2D::UploadRows(const Image& image, int top, int bottom)
{
    const auto row = [&image](int y) { return image.pixels.begin() + std::ptrdiff_t{y} * image.width; };
    std::vector<Pixel> pixels(row(top), row(bottom));
    std::ranges::transform(pixels, pixels.begin(), Premultiplied);
    Bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, image.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Rebuilds all the smaller copies, even after a change of one row.
    if (_mipmapped)
        glGenerateMipmap(GL_TEXTURE_2D);
}

Target::Target(int width, int height, int samples)
    : Texture2D(width, height, GL_RGBA8),
      width(width),
      height(height),
      samples(samples),
      _resolved(BindNewFramebuffer())
{
    // Relies on `_resolved` still being bound from the initialiser list.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Id(), 0);
    glGenRenderbuffers(2, _buffers);
    if (samples > 0) {
        _multisampled = BindNewFramebuffer();
        AttachBuffer(_buffers[0], GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    }
    // Goes to the framebuffer bound last: the multisampled one if there is one, otherwise
    // `_resolved`. Depth and colour must have the same number of samples.
    AttachBuffer(_buffers[1], GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, width, height, samples);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

Target::~Target()
{
    if (!IsAlive())
        return;
    // OpenGL ignores the name 0, so a target without multisampling needs no special case. The base
    // class deletes the texture afterwards.
    glDeleteFramebuffers(1, &_resolved);
    glDeleteFramebuffers(1, &_multisampled);
    glDeleteRenderbuffers(2, _buffers);
}

void Target::BindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled != 0 ? _multisampled : _resolved);
    glViewport(0, 0, width, height);
}

// Averages the samples into the texture; depth is not copied. With multisampling `_resolved` is
// also left bound for drawing, so call BindForDrawing before drawing more into this target.
void Target::Resolve() const
{
    if (_multisampled != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved);
}

ShadowMap::ShadowMap(int size)
    : Texture2D(size, size, GL_DEPTH_COMPONENT16), _size(size), _framebuffer(BindNewFramebuffer())
{
    // Acts on the texture the base constructor left bound. A sampler2DShadow needs this mode: a
    // lookup then returns the result of a depth comparison instead of the depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Id(), 0);
}

ShadowMap::~ShadowMap()
{
    glDeleteFramebuffers(1, &_framebuffer);
}

void ShadowMap::BindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
}

} // namespace engine::gl
