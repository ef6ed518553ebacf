#pragma once

#include "core/prelude.h"

#include <map>

/// The assets that one bundle of a bundle build holds, by bare name.
struct zqBundleAssetFileValue {
    std::map<std::string, bool> data;
};

/// Learns which assets each bundle of a bundle build holds, from the text manifests that the build writes beside
/// the bundles ("<bundle>.manifest": an "Assets:" list of paths, closed by "Dependencies:").
class zqBundleAssetFileChecker : public Component {
public:
    void Clear();
    /// Reads every manifest directly in the folder.
    void LoadBundle(const std::string& filePath);
    /// The same, one file a frame.
    Routine LoadBundle_(std::string filePath);
    /// Whether the bundle lists the asset; both names are compared exactly.
    bool isIn(const std::string& bundleName, const std::string& assetName) const;

private:
    /// One line of a manifest. The asset list stays open across files until a "Dependencies:" line closes it.
    void _ReadBundleManifestLine(const std::string& fileName, std::string_view line);
    void _LoadBundleManifest(const std::string& fileName);
    void _AddAssetName(const std::string& bundleFileName, const std::string& assetName);

    std::map<std::string, zqBundleAssetFileValue> bundleFileNameHolder;
    bool _assetline = false;

    ENGINE_COMPONENT(zqBundleAssetFileChecker, Component)
};
