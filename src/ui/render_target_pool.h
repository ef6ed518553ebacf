#pragma once

#include "core/prelude.h"
#include "engine/render/texture.h"

class RenderTarget {
public:
    uint32_t ID = 0;
    Shared<engine::RenderTexture> renderTexture;
};

/// Lends screen-sized textures to the cameras that draw stands. One that is still in use lives until its user lets go.
class RenderTargetPool {
public:
    static Shared<RenderTarget> GetRenderTexture();
    /// What the pool did not lend is ignored.
    static void RestoreRenderTexture(const Shared<RenderTarget>& target);
    static void RestoreRenderTexture(uint32_t id);
    static void ClearAll();
};
