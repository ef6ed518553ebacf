#pragma once

#include "core/prelude.h"
#include "engine/assets/asset.h"
#include "engine/render/image_effect.h"
#include "engine/render/texture.h"

/// Fades the camera's picture towards grey: each pixel's luminance through a ramp, mixed in by `grayRatio`.
class CustomGrayscale : public engine::ImageEffect {
public:
    engine::Asset<engine::Texture> textureRamp;
    float rampOffset = 0;
    /// 0 leaves the camera's colours, 1 is the ramp alone.
    float grayRatio = 0;

protected:
    void OnRenderImage(engine::ImagePasses& passes) override;

    ENGINE_COMPONENT(CustomGrayscale, ImageEffect, textureRamp, rampOffset, grayRatio)
};

/// Film grain over the camera's picture, strongest in the mid tones, from a tiled noise texture.
class CustomNoiseAndGrain : public engine::ImageEffect {
public:
    /// Each cell of grain covers this many pixels square.
    static constexpr int TILE_AMOUNT = 64;

    float intensityMultiplier = 0.25f;
    float generalIntensity = 0.5f;
    float blackIntensity = 1;
    float whiteIntensity = 1;
    float midGrey = 0.2f;
    /// Held to [0, 0.99].
    float softness = 0;
    bool monochrome = false;
    Vec3 intensities{1, 1, 1};
    Vec3 tiling{64, 64, 64};
    float monochromeTiling = 64;
    /// How the noise texture is sampled as it tiles the picture.
    engine::FilterMode filterMode = engine::FilterMode::Bilinear;
    engine::Asset<engine::Texture> noiseTexture;

protected:
    void OnRenderImage(engine::ImagePasses& passes) override;

private:
    /// The values that the grain's shader reads, as this frame gives them.
    void FillValues(engine::ImagePass& pass) const;
    bool _warned = false;
    /// Without it the effect switches itself off.
    std::string noiseShader = "Hidden/NoiseAndGrain";

    ENGINE_COMPONENT(CustomNoiseAndGrain, ImageEffect, intensityMultiplier, generalIntensity, blackIntensity,
                     whiteIntensity, midGrey, softness, monochrome, intensities, tiling, monochromeTiling, filterMode,
                     noiseTexture)
};

/// The old-film look: a colour grade through the strip `tex`, by the camera's colour look-up.
class CustomFilmScreen : public Component {
public:
    void OnScreen();
    void OffScreen();
    /// Where a file of that name is kept beside the game's data.
    static std::string pathForDocumentsFile(const std::string& filename);

    engine::Asset<engine::Texture> tex;
    OptionalRef<engine::ColorLookupEffect> script;
    std::string path;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(CustomFilmScreen, Component, tex, script, path)
};
