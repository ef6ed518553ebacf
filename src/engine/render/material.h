#pragma once

#include "engine/assets/asset.h"
#include "engine/base/global.h"
#include "engine/base/reflection.h"
#include "engine/render/texture.h"

namespace engine {

ENGINE_ENUM(Shading, Lit, Unlit, Additive);

/// How a surface looks.
struct Material {
    /// With alpha below 1 the surface is see-through.
    Color color;
    /// From matt (0) to polished (1).
    float gloss = 0.15f;
    float metal = 0;
    /// How strongly the surface shines in its own colour, whatever the light.
    float glow = 0;
    /// Added on top of everything, as for the flash of a hit.
    Color emission = Color::Black();
    Shading shading = Shading::Lit;
    Asset<Texture> texture;
    Vec2 tiling{1, 1};
    Vec2 offset;
    /// Blends by the texture's alpha.
    bool transparent = false;
    /// See-through surfaces are drawn in this order first, and then from far to near.
    int renderQueue = 0;

    bool IsSeeThrough() const { return transparent || color.a < 1 || shading == Shading::Additive; }

    ENGINE_RECORD(Material, color, gloss, metal, glow, emission, shading, texture, tiling, offset, transparent,
                  renderQueue)
};

/// Colours are written as they look; light adds up in these units.
inline Vec3 ToLinear(Color color)
{
    return {color.r * color.r, color.g * color.g, color.b * color.b};
}

} // namespace engine
