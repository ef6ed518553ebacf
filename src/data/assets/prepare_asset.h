#pragma once

#include "core/prelude.h"

/// The groups under which loaded assets are booked and later released. They combine as bits.
ENGINE_ENUM(LoadedAssetType, CommonAsset = 1, OutGameAsset = 2, InGameAsset = 4, MaintainAsset = 8, tutorialAsset = 16,
            LoadingAsset = 32, AllAsset = 65535);

struct LoadedAssetKey {
    std::string assetBundleName;
    std::string assetName;

    bool operator==(const LoadedAssetKey&) const = default;
};

/// One asset to load before a scene starts.
struct PrepareAsset {
    /// An entry without an asset name is logged, and kept all the same.
    PrepareAsset(LoadedAssetKey key, LoadedAssetType type);

    LoadedAssetKey assetKey;
    LoadedAssetType assetType;
};
