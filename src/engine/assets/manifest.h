#pragma once

#include "engine/base/reflection.h"

#include <array>
#include <map>

namespace engine {

class Bundle;

/// Tells one content from another. It guards against accidents, not against an adversary.
struct ContentHash {
    std::array<uint8_t, 16> bytes{};

    static ContentHash Of(std::string_view content);
    bool operator==(const ContentHash&) const = default;
};

/// Exactly 32 hexadecimal digits.
bool ParseText(std::string_view text, ContentHash& hash);
std::string ToText(const ContentHash& hash);

/// What the bundles of one packing are, what each needs and which one holds what.
struct Manifest {
    /// Its name inside the bundle that carries it.
    static constexpr char kAssetName[] = "AssetBundleManifest";

    struct Listing {
        ContentHash hash;
        /// Every bundle that it needs, directly or not.
        std::vector<std::string> dependencies;

        ENGINE_RECORD(Listing, hash, dependencies)
    };

    std::map<std::string, Listing> bundles;
    /// From "Kind/name" to the bundle.
    std::map<std::string, std::string, std::less<>> catalogue;

    /// Empty when the bundle is empty or holds no sound manifest.
    static Shared<Manifest> In(const Shared<Bundle>& bundle);

    /// An unknown bundle has the all-zero hash and no dependencies.
    Listing Of(const std::string& bundle) const;
    /// Null when no bundle holds it.
    const std::string* BundleOf(std::string_view kind, std::string_view name) const;

    ENGINE_RECORD(Manifest, bundles, catalogue)
};

} // namespace engine
