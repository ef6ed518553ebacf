/*
 * Builds a lookup from bundle name to the bare names of its assets by scanning manifest text. Both
 * loaders walk the sorted files of a folder, and each manifest goes line by line through a small
 * state machine whose flag, _assetline, says whether the asset list is open. Names found there
 * land in bundleFileNameHolder, which isIn searches. Entries add up over calls until Clear.
 */
#include "tools/validator/zq_bundle_asset_file_checker.h"

#include "engine/base/files.h"
#include "engine/base/text.h"

#include <algorithm>
#include <filesystem>

ENGINE_REGISTER(zqBundleAssetFileChecker, LoadBundle_)

namespace {

constexpr char kManifest[] = ".manifest";

/// The files directly in the folder; a folder that cannot be listed ends the run with its error.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator{folder}) {
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    }
    // The directory iterator promises no order. Sorting makes runs repeatable, which matters
    // because _assetline carries over from one file to the next.
    std::ranges::sort(files);
    return files;
}

} // namespace

void zqBundleAssetFileChecker::Clear()
{
    bundleFileNameHolder.clear();
    // A last manifest that never closed its list would otherwise make the next run read its first
    // lines as assets.
    _assetline = false;
}

void zqBundleAssetFileChecker::LoadBundle(const std::string& filePath)
{
    for (const std::string& file : FilesIn(filePath)) {
        if (!engine::Contains(file, kManifest))
            continue;
        _LoadBundleManifest(file);
        Debug::Log(Format("Load bundleNameFile! : {0} {1}", filePath, file));
    }
}

Routine zqBundleAssetFileChecker::LoadBundle_(std::string filePath)
{
    for (const std::string& file : FilesIn(filePath)) {
        if (!engine::Contains(file, kManifest))
            continue;
        _LoadBundleManifest(file);
        Debug::Log(Format("Load bundleNameFile! : {0} {1}", filePath, file));
        co_await engine::NextFrame{};
    }
}

bool zqBundleAssetFileChecker::isIn(const std::string& bundleName, const std::string& assetName) const
{
    const auto bundle = bundleFileNameHolder.find(bundleName);
    return bundle != bundleFileNameHolder.end() && bundle->second.data.contains(assetName);
}

void zqBundleAssetFileChecker::_LoadBundleManifest(const std::string& fileName)
{
    const std::optional<std::string> text = engine::Files::Read(fileName);
    if (!text) {
        Debug::LogError("Error : " + fileName);
        return;
    }
    for (std::string_view line : engine::Split(*text, '\n')) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        _ReadBundleManifestLine(fileName, line);
    }
}

void zqBundleAssetFileChecker::_ReadBundleManifestLine(const std::string& fileName, std::string_view line)
{
    if (line.empty())
        return;
    if (!_assetline) {
        _assetline = engine::Contains(line, "Assets:");
        return;
    }
    if (engine::Contains(line, "Dependencies:")) {
        _assetline = false;
        return;
    }
    // In "- Assets/UI/Hero.prefab" the last slash is at 11 and the first dot after it at 16, so
    // the name is the 4 characters "Hero". A line without a slash, or without a dot after it, adds
    // nothing.
    const size_t slash = line.rfind('/');
    if (slash == std::string_view::npos)
        return;
    const size_t start = slash > 0 ? slash + 1 : 0;
    const size_t dot = line.find('.', start);
    if (dot == std::string_view::npos)
        return;
    _AddAssetName(fileName, std::string{line.substr(start, dot - start)});
}

void zqBundleAssetFileChecker::_AddAssetName(const std::string& bundleFileName, const std::string& assetName)
{
    if (bundleFileName.empty() || assetName.empty())
        return;
    // Only the last extension is dropped: "build/ui.manifest" gives the key "ui", and
    // "ui.hd.manifest" gives "ui.hd".
    const std::string key = std::filesystem::path{bundleFileName}.stem().string();
    const auto [bundle, added] = bundleFileNameHolder.try_emplace(key);
    // Assets of one bundle that differ only in folder or extension share a bare name; the second
    // brings this warning and leaves the map as it was.
    if (!bundle->second.data.emplace(assetName, true).second)
        Debug::LogWarning(
            Format("Assetbundle 확인 중에 중복된 파일을 발견했습니다. {0} : {1}", bundleFileName, assetName));
}
