/*
 * Queues grey-ramp and film-grain passes on a camera's picture and switches a colour look-up on
 * and off. The two image effects hand their fields to the shader whenever OnRenderImage runs, so
 * changed fields count from the next picture.
 */
#include "presentation/effects/camera_image_effects.h"

#include "engine/base/files.h"
#include "engine/base/random.h"

ENGINE_REGISTER(CustomGrayscale)
ENGINE_REGISTER(CustomNoiseAndGrain)
ENGINE_REGISTER(CustomFilmScreen)

namespace {

constexpr float kMostSoftness = 0.99f;

} // namespace

void CustomGrayscale::OnRenderImage(engine::ImagePasses& passes)
{
    engine::ImagePass* pass = passes.Add("GreyRamp");
    if (!pass)
        return;
    pass->Set("_RampTex", textureRamp.Get().Get());
    pass->Set("_RampOffset", rampOffset);
    pass->Set("_Ratio", grayRatio);
}

void CustomNoiseAndGrain::FillValues(engine::ImagePass& pass) const
{
    // Monochrome replaces the three channel strengths with 1 and gives all channels one tiling.
    const Vec3 perChannel = monochrome ? Vec3{1, 1, 1} : intensities;
    const Vec3 tilingPerChannel = monochrome ? Vec3{1, 1, 1} * monochromeTiling : tiling;
    pass.Set("_NoiseTex", noiseTexture.Get().Get());
    pass.Set("_NoisePerChannel", engine::Vec4{perChannel, 0});
    pass.Set("_NoiseTilingPerChannel", engine::Vec4{tilingPerChannel, 0});
    // The two reciprocals scale the tones above and below the mid grey: 0.2 gives 1.25 and -5. The
    // value must lie strictly between 0 and 1, or a division by zero follows.
    pass.Set("_MidGrey", engine::Vec4{midGrey, 1 / (1 - midGrey), -1 / midGrey, 0});
    pass.Set("_NoiseAmount",
             engine::Vec4{Vec3{generalIntensity, blackIntensity, whiteIntensity} * intensityMultiplier, 0});
    // Each cell of grain starts at a fresh random point of the noise, every frame.
    pass.Set("_Seed", engine::Random::Range(0.0f, 1000.0f));
}

void CustomNoiseAndGrain::OnRenderImage(engine::ImagePasses& passes)
{
    if (!engine::ImagePass::IsKnownShader(noiseShader)) {
        SetEnabled(false);
        return;
    }
    softness = std::clamp(softness, 0.0f, kMostSoftness);
    if (!noiseTexture) {
        // The warning appears once per component. The effect stays enabled, so a texture assigned
        // later takes effect.
        if (!std::exchange(_warned, true))
            ZantoDebug::Debug::LogWarning(
                "Noise & Grain effect failing as noise texture is not assigned. please assign.");
        return;
    }
    // These settings are written to the texture itself, so other users of the same texture object
    // see them too.
    noiseTexture->repeats = true;
    noiseTexture->filterMode = filterMode;
    if (engine::ImagePass* pass = passes.Add(noiseShader))
        FillValues(*pass);
}

void CustomFilmScreen::OnCreate()
{
    if (!script)
        script = GetComponent<engine::ColorLookupEffect>();
}

void CustomFilmScreen::OnScreen()
{
    if (!script)
        return;
    script->SetEnabled(true);
    script->Convert(tex.Get(), path);
}

void CustomFilmScreen::OffScreen()
{
    if (script)
        script->SetEnabled(false);
}

std::string CustomFilmScreen::pathForDocumentsFile(const std::string& filename)
{
    std::string folder = engine::Folders::Data().string();
    // The last folder is cut off: "/games/app/Data" and "a.txt" give "/games/app/a.txt". A path
    // without a slash is kept whole.
    const size_t cut = folder.find_last_of('/');
    if (cut != std::string::npos)
        folder.resize(cut);
    return folder + "/" + filename;
}
