// Work on pictures in memory.
#pragma once

#include "core/prelude.h"
#include "engine/render/material.h"

namespace engine {
class Renderer;
}

/// A box blur along rows and then columns.
class BlurUtil {
public:
    /// Each iteration blurs the rows, then the columns of the result. A pixel's average takes the `radius` pixels from
    /// it onwards and the `radius` - 1 before it, so that it counts twice, except at the start of a line.
    static Shared<engine::Texture> FastBlur(const engine::Texture& image, int radius = 2, int iterations = 2);

private:
    /// The running sums of one average.
    struct Sums {
        float avgR = 0;
        float avgG = 0;
        float avgB = 0;
        float avgA = 0;
        float blurPixelCount = 0;

        void _ResetPixel() { *this = {}; }
        void _AddPixel(Color pixel);
        Color _CalcPixel() const;
    };

    static engine::Image _BlurImage(const engine::Image& image, int radius, bool horizontal);
};

/// Paints a model: tints the parts of its texture that masks cover, one colour to a mask.
class ColorKeyTexture : public Component {
public:
    /// Gives the result to the targets; without any, to the renderers in its object that show `texx`.
    void UpdateTexture();
    static bool ByteArraysEqual(std::span<const Color> b1, std::span<const Color> b2)
    {
        return std::ranges::equal(b1, b2);
    }

    using TextureField = decltype(engine::Material::texture);
    TextureField texx;
    std::vector<TextureField> alphaTex;
    std::vector<Color> colors;
    std::vector<Ref<engine::Renderer>> targets;
    Shared<engine::Texture> result;

private:
    void OnActivate() override;

    ENGINE_COMPONENT(ColorKeyTexture, Component, texx, alphaTex, colors, targets)
};

class ColorList : public Component {
public:
    std::vector<Color> colorList;

    ENGINE_COMPONENT(ColorList, Component, colorList)
};

/// Takes a picture of the whole screen at the end of the frame.
class CaptureScreen : public Component {
public:
    /// Dropped while an earlier request is pending. A callback replaces the listeners of PostCapture.
    void RequestCapture(const Callback<Shared<engine::Texture>>& callback);
    /// Gives a texture the size of the screen, with the pixels of `size` at `from` put at `to`. All count from the
    /// bottom left.
    static Shared<engine::Texture> Capture(glm::ivec2 from, glm::ivec2 size, glm::ivec2 to);

    /// Raised once, and then cleared.
    static inline GlobalEvent<Shared<engine::Texture>> PostCapture;

private:
    Routine _CaptureAfterDrawing();

    RoutineHandle _pending;

    ENGINE_COMPONENT(CaptureScreen, Component)
};
