/*
 * Fetches the image at an address and hands it to a widget; a failed download and undecodable
 * bytes both end in a null texture.
 */
#include "platform/publisher/banner.h"

#include "engine/net/http.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

Routine LoadBanner(Ref<engine::Picture> picture, std::string url)
{
    const auto download = engine::Http::Get(url);
    co_await download;
    std::optional<engine::Image> image = download->Failed() ? std::nullopt : engine::Image::Decode(download->Body());
    picture->SetTexture(image ? Make<engine::Texture>(std::move(*image)) : nullptr);
}
