#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

/// A named value that an image shader reads: a number, a vector or a texture.
struct ShaderValue {
    std::string_view name;
    Vec4 vector{};
    /// A texture value without a texture reads plain white.
    const Texture* texture = nullptr;
    bool isTexture = false;
};

/// One step of a camera's picture: the picture so far goes through a built-in shader, found by its name, with named
/// values. Each step of a camera writes into a temporary target, and the last into the camera's own.
struct ImagePass {
    static constexpr int kMaxValues = 8;

    /// The names that the back end knows.
    static bool IsKnownShader(std::string_view shader);

    void Set(std::string_view name, float value) { Set(name, Vec4{value, 0, 0, 0}); }
    void Set(std::string_view name, Vec4 value);
    void Set(std::string_view name, const Texture* texture);
    /// Empty when the pass has no value of that name.
    const ShaderValue* Find(std::string_view name) const;

    /// "GreyRamp", "ColorLookup", "Blur" or "Hidden/NoiseAndGrain".
    std::string_view shader;
    std::array<ShaderValue, kMaxValues> values{};
    int valueCount = 0;
};

/// The steps that a camera's image effects ask for, in the order of the components on its object.
class ImagePasses {
public:
    /// A step through that shader. An unknown name is logged once, and the step is left out.
    ImagePass* Add(std::string_view shader);
    void Clear() { _count = 0; }
    std::span<const ImagePass> All() const { return {_passes.data(), _count}; }

private:
    std::vector<ImagePass> _passes;
    size_t _count = 0;
};

/// A camera component that is handed the camera's picture each time it is drawn, and says what to do with it.
/// It works the same without a window: the passes are made, and only the pixels are left alone.
class ImageEffect : public Component {
public:
    /// The enabled effects on a camera's object, in order.
    static void Gather(const SceneObject& camera, ImagePasses& passes);

protected:
    virtual void OnRenderImage(ImagePasses& passes) = 0;

    ENGINE_COMPONENT(ImageEffect, Component)
};

/// Softens the picture: each step spreads every pixel over its neighbours `spread` pixels away.
class BlurEffect : public ImageEffect {
public:
    int iterations = 2;
    float spread = 1.5f;

protected:
    void OnRenderImage(ImagePasses& passes) override;

    ENGINE_COMPONENT(BlurEffect, ImageEffect, iterations, spread)
};

/// Regrades the colours through a look-up strip: `size` squares side by side, each `size` pixels wide, blue growing
/// from square to square, red across each square and green down it.
class ColorLookupEffect : public ImageEffect {
public:
    /// Takes the strip that the grading is read from; `name` names the table in the log.
    void Convert(const Shared<Texture>& strip, std::string name);
    bool IsReady() const { return static_cast<bool>(_strip); }

protected:
    void OnRenderImage(ImagePasses& passes) override;

private:
    Shared<Texture> _strip;
    std::string _name;

    ENGINE_COMPONENT(ColorLookupEffect, ImageEffect)
};

} // namespace engine
