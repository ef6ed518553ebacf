/*
 * Animates textures by moving the part of them that is shown. The tiled classes step through the
 * frames of a sheet in a routine and share FrameOf, while the scrolling ones move by their speed
 * each frame. Classes on a Picture set its UV rectangle, and those on a Renderer set its tiling
 * and offset. UITextureForAnimator instead swaps the whole image when its name changes.
 */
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
    // Frame 5 of a sheet with 4 columns and 2 rows is in row 1, column 1. Counted from the top,
    // that is the bottom row, so the frame spans (0.25, 0) to (0.5, 0.5).
    const int row = index / columns;
    const Vec2 corner{index % columns, topRowFirst ? rows - 1 - row : row};
    const Vec2 sheet{columns, rows};
    return {corner / sheet, (corner + 1.0f) / sheet};
}

} // namespace

void UIAnimateTiledTexture::PlayTiling()
{
    // The earlier routine must end first, or two would advance the same index.
    _tiling.Stop();
    if (columns <= 0 || rows <= 0)
        return;
    if (!uiTexture)
        uiTexture = GetComponent<Picture>();
    // Sets the size of one frame; _Tile keeps that size and moves only the corner.
    offsetRect = {{0, 0}, {1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)}};
    _Show();
    _tiling = StartRoutine(_Tile());
}

Routine UIAnimateTiledTexture::_Tile()
{
    _cycle = 0;
    index = 0;
    while (true) {
        // Tested before drawing, so the last frame gets its full time and stays visible once the
        // cycles are used up. A cycleCount of 0 or less repeats without end.
        if (index >= rows * columns) {
            index = 0;
            if (cycleCount > 0 && ++_cycle >= cycleCount)
                co_return;
        }
        const engine::Rect frame = FrameOf(index, columns, rows, true);
        offsetRect = {frame.min, frame.min + offsetRect.Size()};
        _Show();
        ++index;
        co_await engine::Seconds(1 / framesPerSecond);
    }
}

void UIAnimateTiledTexture::_Show()
{
    if (uiTexture)
        uiTexture->SetUvRect(offsetRect);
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
        // Wraps without end. PlayTiling does not reset the index, so playing again carries on from
        // the next frame.
        index = (index + 1) % (rows * columns);
        co_await engine::Seconds(1 / framesPerSecond);
    }
}

void UITextureAnimation::OnCreate()
{
    _texture = GetComponent<Picture>();
    if (_texture)
        _uvRect = _texture->UvRect();
    // The size is kept apart because OnFrame wraps only the lower corner and rebuilds the upper
    // one from it: a corner moved from 0.95 by 0.1 becomes 0.05.
    _uvSize = _uvRect.Size();
}

void UITextureAnimation::OnFrame()
{
    if (!_texture)
        return;
    const float seconds = isUnscaled ? Time::RealDelta() : Time::Delta();
    // The texture repeats, so a whole repeat less is the same picture, without the numbers growing without end.
    const Vec2 moved = glm::fract((_uvRect.min + Vec2{xSpeed, ySpeed} * seconds) * _Axes());
    _uvRect = {moved, moved + _uvSize};
    _texture->SetUvRect(_uvRect);
}

void TextureAnimation::OnFrame()
{
    GetComponent<engine::Renderer>()->offset = Vec2{xSpeed, ySpeed} * _time * _Axes();
    _time += Time::Delta();
}

void UITextureForAnimator::OnFrame()
{
    // An empty name keeps the current image, and an unchanged one avoids setting it again every
    // frame.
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
