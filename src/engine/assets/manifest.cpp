/*
 * Reads the manifest of a packing and answers which bundle holds an asset and what a bundle needs.
 * In gets the manifest from a text asset inside a bundle, and Of and BundleOf then look things up
 * in its maps. Content hashes are converted to and from hexadecimal text.
 */
#include "engine/assets/manifest.h"

#include "engine/assets/bundle.h"
#include "engine/base/format.h"
#include "engine/base/json.h"

#include <openssl/evp.h>

#include <charconv>

namespace engine {

ContentHash ContentHash::Of(std::string_view content)
{
    ContentHash hash;
    // MD5 yields 16 bytes, exactly the size of the array; another digest would need the array
    // changed with it.
    EVP_Digest(content.data(), content.size(), hash.bytes.data(), nullptr, EVP_md5(), nullptr);
    return hash;
}

bool ParseText(std::string_view text, ContentHash& hash)
{
    if (text.size() != 2 * hash.bytes.size())
        return false;
    for (size_t i = 0; i < hash.bytes.size(); ++i) {
        const char* digits = text.data() + 2 * i;
        // Both characters must be consumed: "4g" stops after the 4 and is refused, and so is "0x".
        // A failure partway leaves the earlier bytes already written to hash.
        if (std::from_chars(digits, digits + 2, hash.bytes[i], 16).ptr != digits + 2)
            return false;
    }
    return true;
}

std::string ToText(const ContentHash& hash)
{
    std::string text;
    for (const uint8_t byte : hash.bytes)
        text += FormatValue(byte, "x2");
    return text;
}

Shared<Manifest> Manifest::In(const Shared<Bundle>& bundle)
{
    try {
        const Shared<TextAsset> json = bundle ? bundle->Load<TextAsset>(kAssetName) : nullptr;
        return json ? Make<Manifest>(FromJsonText<Manifest>(json->text)) : nullptr;
    } catch (const DataError&) {
        return {};
    }
}

Manifest::Listing Manifest::Of(const std::string& bundle) const
{
    const auto found = bundles.find(bundle);
    // Returns a copy, so the result does not depend on the manifest staying alive.
    return found != bundles.end() ? found->second : Listing{};
}

const std::string* Manifest::BundleOf(std::string_view kind, std::string_view name) const
{
    // Asked whenever an asset is looked up, in battle too: the key is spelled out in a string that keeps its room.
    thread_local std::string key;
    // Kind "Sprite" and name "walker_arm" give "Sprite/walker_arm". Each thread has its own key,
    // so lookups on different threads do not overwrite each other's.
    key.assign(kind).append("/").append(name);
    const auto found = catalogue.find(key);
    // Points into the catalogue, so it is valid only while the manifest lives and keeps that
    // entry.
    return found != catalogue.end() ? &found->second : nullptr;
}

} // namespace engine
