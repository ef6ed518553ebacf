#pragma once

#include "engine/base/zip.h"

#include <map>

namespace engine {

constexpr char kManifestBundle[] = "Android";
constexpr char kBundleListFile[] = "AssetBundleVersion.csv";
/// The two text assets that all "texts.csv" files are merged into.
constexpr char kBuiltInTexts[] = "LocalizationBuiltIn";
constexpr char kDownloadedTexts[] = "LocalizationAssetBundle";

struct PackedContent {
    /// By path: "builtin.zip", and under "bundles/" the bundles, their manifest and their list; under "manifests/" a
    /// text listing of each bundle's assets, and under "texts/" the two merged text tables.
    std::map<std::string, std::string> files;
    /// Malformed files, names given twice, texts that lack a language. The rest is packed all the same.
    std::vector<std::string> problems;
};

/// Packs content files, named by their paths from the content folder ("shop/sprites/box.svg"). docs/content.md says
/// what goes where. The same files always give the same bytes.
PackedContent PackContent(std::vector<ZipEntry> sources);

} // namespace engine
