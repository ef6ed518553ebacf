#include "engine/render/texture.h"

#include "engine/assets/bundle.h"
#include "engine/assets/preparation.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

Shared<Texture> LoadTexture(const AssetEntry& entry)
{
    std::optional<Image> image;
    if (const auto prepared = std::static_pointer_cast<Image>(Preparation::Take(entry)))
        image = std::move(*prepared);
    else
        image = Image::Decode(entry.Bytes());
    if (!image)
        throw DataError{entry.Name() + " is not a picture"};
    const Shared<Texture> texture = Make<Texture>(std::move(*image));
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

Texture::Texture(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

void Texture::Paste(const Image& patch, int left, int top)
{
    if (left < 0 || top < 0 || left + patch.width > _image.width || top + patch.height > _image.height)
        throw std::out_of_range("The patch does not fit in the texture");
    if (patch.pixels.empty())
        return;

    for (int y = 0; y < patch.height; ++y)
        std::copy_n(patch.pixels.begin() + std::ptrdiff_t{y} * patch.width, patch.width, &_image.At(left, top + y));

    _staleTop = _staleTop == _staleBottom ? top : std::min(_staleTop, top);
    _staleBottom = std::max(_staleBottom, top + patch.height);
}

} // namespace engine
