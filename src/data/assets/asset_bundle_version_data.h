#pragma once

#include "core/prelude.h"
#include "engine/assets/manifest.h"
#include "engine/base/files.h"

struct AssetBundleVersionData;
using AssetBundleVersionList = OrderedMap<std::string, AssetBundleVersionData>;

/// One line of "AssetBundleVersion.csv". Only the size and the hash decide whether a bundle is current.
struct AssetBundleVersionData {
    int32_t versionDate = 0;
    int32_t versionCount = 0;
    int32_t Version = 0;
    int64_t FileSize = 0;
    engine::ContentHash FileHash;

    /// Stands for a file that is missing or broken; no real bundle has it.
    static engine::ContentHash PlaceholderHash() { return {{'r', 'e', 'a', 'd', 'y'}}; }

    /// Throws DataError. Without a hash, the hash is all zero.
    static AssetBundleVersionData Parse(std::string_view version, std::string_view fileSize,
                                        std::string_view fileHash = {});
    void SetData(std::string_view version, std::string_view fileSize, std::string_view fileHash = {});
    std::string ToString() const
    {
        return Format("{0}{1},{2}", versionDate, FormatValue(versionCount, "D2"), FileSize);
    }

    /// The most that a download of the bundle takes in: its listed size, which a server that sends more cannot pass.
    std::size_t ListedBytes() const;

    /// Throws std::system_error.
    static void SaveAssetBundleVersionData(const engine::Path& path, const AssetBundleVersionList& list);
};

struct AssetBundleDownloadData {
    std::string assetBundleName;
    AssetBundleVersionData assetBundleVersion;
};
