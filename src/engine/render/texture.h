#pragma once

#include "engine/base/enum.h"
#include "engine/render/image.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

/// How a texture is sampled between its texels: the nearest one, a blend of the four around, or that blend taken
/// between the two nearest sizes of the texture as well, which gives it a set of smaller copies.
ENGINE_ENUM(FilterMode, Nearest, Bilinear, Trilinear);

/// The graphics back end's copy of a texture or mesh, made when that is first drawn.
struct GpuCopy {
    virtual ~GpuCopy() = default;
};

/// The file of a picture and the size that its header announces, for a texture that decodes it only when its
/// pixels are first wanted.
struct UndecodedPicture {
    std::string bytes;
    int width = 0;
    int height = 0;
};

/// A picture that can be drawn. Texture coordinates run from (0, 0) at the top left to (1, 1).
class Texture {
public:
    explicit Texture(Image image);
    /// Sized at once; decoded by the first call that wants its pixels, such as drawing it. Bytes that turn out to be
    /// no picture of that size log an error and give a transparent one.
    explicit Texture(UndecodedPicture picture);
    virtual ~Texture() = default;

    /// The size that the texture has once decoded, when the bytes say it and nothing is lost by decoding them only
    /// when their pixels are wanted: a PNG, or an SVG whose width and height are whole numbers of pixels.
    static std::optional<UndecodedPicture> Undecoded(std::string_view bytes);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Empty for a render texture.
    const Image& Pixels() const
    {
        if (_undecoded)
            _Decode();
        return _image;
    }

    /// Overwrites a part, as an atlas does when it gains a sprite or a glyph.
    void Paste(const Image& patch, int left, int top);

    std::string name;
    /// Whether coordinates beyond 0..1 tile the picture, as they do for a sprite named "tile_...".
    bool repeats = false;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    Texture(int width, int height);

private:
    friend class GlBackend;

    void _Decode() const;

    int _width;
    int _height;
    mutable Image _image;
    mutable std::unique_ptr<std::string> _undecoded;
    mutable int _staleTop = 0;
    mutable int _staleBottom = 0;
    mutable std::unique_ptr<GpuCopy> _gpu;
};

/// A texture that a camera draws into. It is drawn like any other, the right way up.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}
};

} // namespace engine
