// Sprite sheets and scrolling textures. Those named UI work on the Picture of their object, the others on its Renderer.
#pragma once

#include "core/prelude.h"
#include "engine/ui/geometry.h"
#include "engine/ui/sprite_library.h"

namespace engine {
class Picture;
}

/// Shows the frames of a sheet from left to right, top row first, starting over each time it is activated.
class UIAnimateTiledTexture : public Component {
public:
    void PlayTiling();

    int columns = 2;
    int rows = 2;
    float framesPerSecond = 10;
    /// 0 for ever; otherwise it stops on the last frame of the last cycle.
    int cycleCount = 0;
    /// The frame shown next.
    int index = 0;

private:
    void OnActivate() override { PlayTiling(); }
    void OnDeactivate() override { _tiling.Stop(); }
    Routine _Tile();
    void _Show();

    int _cycle = 0;
    OptionalRef<engine::Picture> uiTexture;
    /// The frame being shown, (0, 0) being the sheet's bottom left corner.
    engine::Rect offsetRect{{0, 0}, {1, 1}};
    RoutineHandle _tiling;

    ENGINE_COMPONENT(UIAnimateTiledTexture, Component, columns, rows, framesPerSecond, cycleCount)
};

/// The same without end, going on from the frame where it stopped.
class AnimateTiledTexture : public Component {
public:
    void PlayTiling();

private:
    void OnActivate() override { PlayTiling(); }
    Routine _Tile();

    /// Top row first.
    bool reverseY = true;
    int columns = 2;
    int rows = 2;
    float framesPerSecond = 10;
    int index = 0;
    RoutineHandle _tiling;

    ENGINE_COMPONENT(AnimateTiledTexture, Component, reverseY, columns, rows, framesPerSecond)
};

/// What the two scrolling textures share. Speeds are in widths and heights of the texture a second.
class TextureScroller : public Component {
public:
    ENGINE_NESTED_ENUM(SCROLL_TYPE, Y_ONLY, X_ONLY, BOTH);

protected:
    /// 1 for each axis that scrolls.
    Vec2 _Axes() const { return {scrollType != SCROLL_TYPE::Y_ONLY, scrollType != SCROLL_TYPE::X_ONLY}; }

    float xSpeed = 0.5f;
    float ySpeed = 0.5f;
    SCROLL_TYPE scrollType = SCROLL_TYPE::Y_ONLY;

    ENGINE_COMPONENT(TextureScroller, Component, xSpeed, ySpeed, scrollType)
};

/// Scrolls the texture of its object's Picture from where it stood when made.
class UITextureAnimation : public TextureScroller {
    void OnCreate() override;
    void OnFrame() override;

    bool isUnscaled = false;
    OptionalRef<engine::Picture> _texture;
    /// The part shown; its corner stays within the first repeat.
    engine::Rect _uvRect{{0, 0}, {1, 1}};
    /// Its size, which the scrolling keeps, exactly.
    Vec2 _uvSize{1, 1};

    ENGINE_COMPONENT(UITextureAnimation, TextureScroller, isUnscaled)
};

class TextureAnimation : public TextureScroller {
    void OnFrame() override;

    float _time = 0;

    ENGINE_COMPONENT(TextureAnimation, TextureScroller)
};

/// Shows whichever picture an animation clip puts in `animationTexture`.
class UITextureForAnimator : public Component {
public:
    engine::SpriteName animationTexture;

private:
    void OnFrame() override;

    std::string lastTextureName;

    ENGINE_COMPONENT(UITextureForAnimator, Component, animationTexture)
};

/// Films arrive the right way up, so the picture that shows one must not flip it.
class AutoRotUITextureForVideo : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(AutoRotUITextureForVideo, Component)
};
