/*
 * Sprite draws a picture of the library fitted to its frame, and Picture does the same with a
 * texture once it has one and no image name. Layout and drawing both rest on the virtual
 * ShapeSize: NaturalSize asks for room by it, and FittedFrame places the picture by it. A zero
 * shape asks for no room and fills the frame.
 */
#include "engine/ui/sprite.h"

#include "engine/render/texture.h"

namespace engine {

ENGINE_REGISTER(Sprite);
ENGINE_REGISTER(Picture);

void Sprite::SetImage(std::string name)
{
    if (name != image.name)
        Change(image, {std::move(name)});
}

float Sprite::NaturalSize(int axis)
{
    const Vec2 shape = ShapeSize();
    // A picture that covers or stretches is a backdrop, and asks for no room.
    if (shape.x <= 0 || shape.y <= 0 || fit != Fit::Contain || anchor == Anchor::Fill)
        return 0;
    // With the other side fixed, the shape gives this one: 100 by 50 at a height of 20 is 40 wide.
    if (const float other = FixedSize(1 - axis); other >= 0)
        return other * shape[axis] / shape[1 - axis];
    // The height shrinks with a narrower width but does not grow with a wider one: 200 by 100 is
    // 50 high at width 100, and still 100 high at width 400.
    return axis == 0 ? shape.x : shape.y * std::min(1.0f, SettledSize().x / shape.x);
}

void Sprite::Draw(Painter& painter)
{
    DrawImage(painter, image.name, color);
}

Vec2 Sprite::ShapeSize() const
{
    const SpriteArt* art = SpriteLibrary::Find(image.name);
    return art && !art->border ? art->size : Vec2{};
}

Rect Sprite::FittedFrame() const
{
    Rect frame = Frame();
    const Vec2 shape = ShapeSize();
    if (fit == Fit::Stretch || shape.x <= 0 || shape.y <= 0)
        return frame;
    const Vec2 scale = frame.Size() / shape;
    // In a frame of 100 by 100, a shape of 100 by 50 is drawn at that size with Contain and at 200
    // by 100 with Cover.
    const Vec2 half = shape * (fit == Fit::Cover ? std::max(scale.x, scale.y) : std::min(scale.x, scale.y)) / 2.0f;
    return {frame.Center() - half, frame.Center() + half};
}

Paint Sprite::BeginPaint(Painter& painter, const Rect& whole) const
{
    painter.SetFill({fill == FillKind::None ? FillKind::Horizontal : fill, fillAmount, invert}, whole.Within(Frame()));
    return {.grey = isGray, .bright = isBright && !isGray, .additive = additive};
}

glm::bvec2 Sprite::FlippedAxes() const
{
    return {flip == Flip::Horizontal || flip == Flip::Both, flip == Flip::Vertical || flip == Flip::Both};
}

void Sprite::DrawImage(Painter& painter, std::string_view name, Color tint) const
{
    if (const SpriteArt* art = SpriteLibrary::Find(name)) {
        const Rect rect = FittedFrame();
        // BeginPaint runs as an argument, so the fill is set before DrawSprite draws.
        painter.DrawSprite(*art, rect, tint, BeginPaint(painter, rect), FlippedAxes());
    }
}

Shared<Texture> Picture::GetTexture() const
{
    return _texture ? _texture : SpriteLibrary::TextureOf(image.name);
}

void Picture::SetTexture(Shared<Texture> value)
{
    if (!image.name.empty())
        Invalidate();
    image = {};
    Change(_texture, value);
}

void Picture::SetUvRect(const Rect& value)
{
    // _uv applies to _texture alone, so a picture still showing its `image` first takes that
    // sprite's texture over. Sliding a part of unchanged size skips this.
    if (!_texture || value.Size() != _uv.Size())
        SetTexture(GetTexture());
    _uv = value;
    if (_texture && !Rect{{0, 0}, {1, 1}}.Holds(value))
        _texture->repeats = true;
}

void Picture::Draw(Painter& painter)
{
    if (!image.name.empty() || !_texture) {
        Sprite::Draw(painter);
        return;
    }
    const Rect rect = FittedFrame();
    Paint paint = BeginPaint(painter, rect);
    paint.texture = _texture.Get();
    // _uv counts from the bottom and the quad's coordinates from the top, so the full texture
    // becomes (0, 1) to (1, 0).
    const Rect uv{{_uv.min.x, 1 - _uv.min.y}, {_uv.max.x, 1 - _uv.max.y}};
    painter.DrawQuad(rect, uv.Flipped(FlippedAxes()), color, paint);
}

Vec2 Picture::ShapeSize() const
{
    if (!image.name.empty() || !_texture)
        return Sprite::ShapeSize();
    return Vec2{_texture->Width(), _texture->Height()} * _uv.Size();
}

} // namespace engine
