/*
 * Builds one load request and logs it when it names no asset.
 */
#include "data/assets/prepare_asset.h"

#include "core/debug.h"

PrepareAsset::PrepareAsset(LoadedAssetKey key, LoadedAssetType type) : assetKey{std::move(key)}, assetType{type}
{
    // Reads the member, since `key` has been moved from by now.
    if (assetKey.assetName.empty())
        Debug::LogErrorFormat("PrepareAsset Invalid AssetName {0}", assetKey.assetBundleName);
}
