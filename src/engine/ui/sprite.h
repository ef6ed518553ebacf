#pragma once

#include "engine/ui/painter.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/widget.h"

namespace engine {

/// What a picture that keeps its shape does in a rectangle of another shape.
ENGINE_ENUM(Fit, Contain, Cover, Stretch);

ENGINE_ENUM(Flip, None, Horizontal, Vertical, Both);

/// A widget that shows a sprite of the library, tinted with its colour, behind its children.
class Sprite : public Widget {
public:
    const std::string& ImageName() const { return image.name; }
    /// An empty name shows nothing.
    void SetImage(std::string name);

    /// From 0 to 1. A sprite without a `fill` kind is then filled from the left.
    void SetFillAmount(float value) { fillAmount = Clamp01(value); }

    bool IsGray() const { return isGray; }
    void GrayScale(bool on) { isGray = on; }
    void SetFlip(Flip value) { flip = value; }

protected:
    float NaturalSize(int axis) override;
    void Draw(Painter& painter) override;

    /// The size of what is shown, when that keeps its shape; otherwise zero.
    virtual Vec2 ShapeSize() const;
    /// Where something of ShapeSize goes.
    Rect FittedFrame() const;
    Paint BeginPaint(Painter& painter, const Rect& whole) const;
    glm::bvec2 FlippedAxes() const;
    void DrawImage(Painter& painter, std::string_view name, Color tint) const;

    SpriteName image;
    Fit fit = Fit::Contain;
    Flip flip = Flip::None;
    FillKind fill = FillKind::None;
    float fillAmount = 1;
    bool invert = false;
    /// Grey wins over bright.
    bool isGray = false;
    bool isBright = false;
    bool additive = false;

    ENGINE_COMPONENT(Sprite, Widget, image, fit, flip, fill, fillAmount, invert, isGray, isBright, additive)
};

/// A widget that shows a texture: a loaded picture or what a camera draws. Until it has one it shows its `image`.
class Picture : public Sprite {
public:
    Shared<Texture> GetTexture() const;
    /// An empty one shows nothing.
    void SetTexture(Shared<Texture> value);

    /// The part shown, (0, 0) being the texture's bottom left corner. Beyond 0..1 the texture repeats.
    Rect UvRect() const { return _uv; }
    void SetUvRect(const Rect& value);

    void SetGrayScale(bool on) { GrayScale(on); }

protected:
    void Draw(Painter& painter) override;
    Vec2 ShapeSize() const override;

private:
    Shared<Texture> _texture;
    Rect _uv{{0, 0}, {1, 1}};

    ENGINE_COMPONENT(Picture, Sprite)
};

} // namespace engine
