/*
 * Gathers what a camera's image effects ask for as a list of shader names with named values; no
 * pixel is touched here. Gather empties the list, then lets the active effects on the camera's
 * object append to it in component order through Add and Set.
 */
#include "engine/render/image_effect.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine {

ENGINE_REGISTER(ImageEffect)
ENGINE_REGISTER(BlurEffect)
ENGINE_REGISTER(ColorLookupEffect)

namespace {

constexpr std::array<std::string_view, 4> kShaders{"GreyRamp", "ColorLookup", "Blur", "Hidden/NoiseAndGrain"};

} // namespace

bool ImagePass::IsKnownShader(std::string_view shader)
{
    return std::ranges::find(kShaders, shader) != kShaders.end();
}

// The name is kept as a view, so the caller's text must outlive the pass; the effects below use
// literals. Setting a name again replaces its value, even one of the other kind.
void ImagePass::Set(std::string_view name, Vec4 value)
{
    for (int i = 0; i < valueCount; ++i) {
        if (values[i].name == name) {
            values[i] = {name, value, nullptr};
            return;
        }
    }
    // With eight names already held, a new one is dropped silently.
    if (valueCount < kMaxValues)
        values[valueCount++] = {name, value, nullptr};
}

void ImagePass::Set(std::string_view name, const Texture* texture)
{
    for (int i = 0; i < valueCount; ++i) {
        if (values[i].name == name) {
            values[i] = {name, {}, texture, true};
            return;
        }
    }
    if (valueCount < kMaxValues)
        values[valueCount++] = {name, {}, texture, true};
}

const ShaderValue* ImagePass::Find(std::string_view name) const
{
    for (int i = 0; i < valueCount; ++i) {
        if (values[i].name == name)
            return &values[i];
    }
    return nullptr;
}

ImagePass* ImagePasses::Add(std::string_view shader)
{
    if (!ImagePass::IsKnownShader(shader)) {
        static Global<bool> warned;
        if (!std::exchange(*warned, true))
            Log::Warning("There is no image shader named " + std::string(shader));
        return nullptr;
    }
    // Clear resets the count alone, so old entries are used again before the vector grows. Growth
    // may move the passes, so a pointer from Add must not be kept past the next call.
    if (_count == _passes.size())
        _passes.emplace_back();
    ImagePass& pass = _passes[_count++];
    pass = {};
    pass.shader = shader;
    return &pass;
}

void ImageEffect::Gather(const SceneObject& camera, ImagePasses& passes)
{
    passes.Clear();
    for (int i = 0; i < camera.ComponentCount(); ++i) {
        auto* effect = dynamic_cast<ImageEffect*>(&camera.ComponentAt(i));
        if (effect != nullptr && effect->IsActiveAndEnabled())
            effect->OnRenderImage(passes);
    }
}

void BlurEffect::OnRenderImage(ImagePasses& passes)
{
    for (int i = 0; i < iterations; ++i) {
        // The spread widens step by step: the defaults give 1.5, then 3.
        if (ImagePass* pass = passes.Add("Blur"))
            pass->Set("_Spread", spread * static_cast<float>(i + 1));
    }
}

void ColorLookupEffect::Convert(const Shared<Texture>& strip, std::string name)
{
    _name = std::move(name);
    // A strip 256 wide and 16 high passes, since 16 × 16 = 256. A refused strip also drops the one
    // held before.
    if (strip && strip->Width() != strip->Height() * strip->Height()) {
        Log::Warning("The colour look-up " + _name + " is not a strip of squares");
        _strip = nullptr;
        return;
    }
    _strip = strip;
}

void ColorLookupEffect::OnRenderImage(ImagePasses& passes)
{
    if (!_strip)
        return;
    if (ImagePass* pass = passes.Add("ColorLookup")) {
        pass->Set("_ClutTex", _strip.Get());
        pass->Set("_Size", static_cast<float>(_strip->Height()));
    }
}

} // namespace engine
