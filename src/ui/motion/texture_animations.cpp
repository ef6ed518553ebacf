#include "ui/motion/texture_animations.h"

#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

ENGINE_REGISTER(UIAnimateTiledTexture, PlayTiling);
ENGINE_REGISTER(AnimateTiledTexture, PlayTiling);
ENGINE_REGISTER(TextureScroller);
ENGINE_REGISTER(UITextureAnimation);
ENGINE_REGISTER(TextureAnimation);
ENGINE_REGISTER(UITextureForAnimator);
ENGINE_REGISTER(AutoRotUITextureForVideo);

using engine::Picture;
using engine::Time;

namespace {

/// One frame of a sheet, (0, 0) being the sheet's bottom left corner.
engine::Rect FrameOf(int index, int columns, int rows, bool topRowFirst)
{
    const int row = index / columns;
    const Vec2 corner{index % columns, topRowFirst ? rows - 1 - row : row};
    const Vec2 sheet{columns, rows};
    return {corner / sheet, (corner + 1.0f) / sheet};
}

} // namespace

void UIAnimateTiledTexture::PlayTiling()
{
    _tiling.Stop();
    if (columns > 0 && rows > 0)
        _tiling = StartRoutine(_Tile());
}

Routine UIAnimateTiledTexture::_Tile()
{
    for (int cycle = 0; cycleCount <= 0 || cycle < cycleCount; ++cycle) {
        for (int index = 0; index < rows * columns; ++index) {
            GetComponent<Picture>()->SetUvRect(FrameOf(index, columns, rows, true));
            co_await engine::Seconds(1 / framesPerSecond);
        }
    }
}

void AnimateTiledTexture::PlayTiling()
{
    _tiling.Stop();
    if (columns > 0 && rows > 0)
        _tiling = StartRoutine(_Tile());
}

Routine AnimateTiledTexture::_Tile()
{
    const Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>();
    while (true) {
        const engine::Rect frame = FrameOf(index, columns, rows, reverseY);
        renderer->tiling = frame.Size();
        renderer->offset = frame.min;
        index = (index + 1) % (rows * columns);
        co_await engine::Seconds(1 / framesPerSecond);
    }
}

void UITextureAnimation::OnFrame()
{
    const Ref<Picture> picture = GetComponent<Picture>();
    const engine::Rect shown = picture->UvRect();
    const float seconds = isUnscaled ? Time::RealDelta() : Time::Delta();
    const Vec2 corner = (shown.min + Vec2{xSpeed, ySpeed} * seconds) * _Axes();
    picture->SetUvRect({corner, corner + shown.Size()});
}

void TextureAnimation::OnFrame()
{
    GetComponent<engine::Renderer>()->offset = Vec2{xSpeed, ySpeed} * _time * _Axes();
    _time += Time::Delta();
}

void UITextureForAnimator::OnFrame()
{
    if (animationTexture.name.empty() || animationTexture.name == lastTextureName)
        return;
    lastTextureName = animationTexture.name;
    GetComponent<Picture>()->SetImage(lastTextureName);
}

void AutoRotUITextureForVideo::OnFirstFrame()
{
    if (const Ref<Picture> texture = GetComponent<Picture>())
        texture->SetFlip(engine::Flip::None);
}
