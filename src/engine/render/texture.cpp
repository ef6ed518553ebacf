/*
 * Gives a bundle entry's picture as a texture by the first way that works: an image decoded ahead,
 * the raw bytes with the size their header announces, or a decode on the spot. A texture made from
 * raw bytes trades them for pixels when Pixels() is first called. Paste writes into those pixels
 * and widens a band of rows, from _staleTop up to but not including _staleBottom, that records
 * where they changed.
 */
#include "engine/render/texture.h"

#include "engine/assets/bundle.h"
#include "engine/assets/preparation.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

Shared<Texture> Made(const AssetEntry& entry)
{
    // The cast relies on the work set for "Sprite" below, which makes an Image or null.
    if (const auto prepared = std::static_pointer_cast<Image>(Preparation::Take(entry)))
        return Make<Texture>(std::move(*prepared));
    // Where no one sees the screen, a picture is decoded only if something asks for its pixels.
    if (!Preparation::ArePicturesSeen()) {
        if (std::optional<UndecodedPicture> undecoded = Texture::Undecoded(entry.Bytes()))
            return Make<Texture>(std::move(*undecoded));
    }
    std::optional<Image> image = Image::Decode(entry.Bytes());
    if (!image)
        throw DataError{entry.Name() + " is not a picture"};
    return Make<Texture>(std::move(*image));
}

Shared<Texture> LoadTexture(const AssetEntry& entry)
{
    const Shared<Texture> texture = Made(entry);
    texture->name = entry.Name();
    texture->repeats = entry.Name().starts_with("tile_");
    return texture;
}

} // namespace

ENGINE_ASSET(Texture, "Sprite", LoadTexture);

[[maybe_unused]] const bool kDecodedAhead = Preparation::SetWork("Sprite", [](std::string_view bytes) {
    std::optional<Image> image = Image::Decode(bytes);
    return image ? std::make_shared<Image>(std::move(*image)) : nullptr;
});

Texture::Texture(Image image) : _width(image.width), _height(image.height), _image(std::move(image)) {}

Texture::Texture(UndecodedPicture picture)
    : _width(picture.width),
      _height(picture.height),
      _undecoded(std::make_unique<std::string>(std::move(picture.bytes)))
{
}

std::optional<UndecodedPicture> Texture::Undecoded(std::string_view bytes)
{
    const std::optional<std::pair<double, double>> size = Image::AnnouncedSize(bytes);
    if (!size)
        return std::nullopt;
    // A fraction of a pixel is rounded by the decoder in its own way, so such a picture is decoded to learn its size.
    const auto whole = [](double side) { return side >= 1 && side <= Image::kLargestSide && side == std::floor(side); };
    // A side of 64 passes, while 64.5, 0 and NaN do not. The check comes before the casts to int,
    // which have no defined result out of range.
    if (!whole(size->first) || !whole(size->second))
        return std::nullopt;
    return UndecodedPicture{std::string{bytes}, static_cast<int>(size->first), static_cast<int>(size->second)};
}

void Texture::_Decode() const
{
    // Moving the bytes out first leaves _undecoded null, so the decode is tried once even if it
    // fails.
    const std::unique_ptr<std::string> bytes = std::move(_undecoded);
    std::optional<Image> image = Image::Decode(*bytes);
    if (image && image->width == _width && image->height == _height) {
        _image = std::move(*image);
        return;
    }
    Log::Error(Format("{0} is not a picture of {1} by {2} pixels", name, _width, _height));
    _image = Image(_width, _height);
}

Texture::Texture(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

void Texture::Paste(const Image& patch, int left, int top)
{
    // Called for its effect: a decode still to come would overwrite the patch.
    Pixels();
    if (left < 0 || top < 0 || left + patch.width > _image.width || top + patch.height > _image.height)
        throw std::out_of_range("The patch does not fit in the texture");
    if (patch.pixels.empty())
        return;

    for (int y = 0; y < patch.height; ++y)
        std::copy_n(patch.pixels.begin() + std::ptrdiff_t{y} * patch.width, patch.width, &_image.At(left, top + y));

    // Equal ends mean an empty band, whose old top must not count. From 0 and 0, a patch on rows
    // 10 to 13 gives 10 and 14; one on rows 4 and 5 then gives 4 and 14.
    _staleTop = _staleTop == _staleBottom ? top : std::min(_staleTop, top);
    _staleBottom = std::max(_staleBottom, top + patch.height);
}

} // namespace engine
