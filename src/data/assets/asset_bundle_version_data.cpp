/*
 * Turns the text fields of a version line into numbers and a hash, and writes a whole list back in
 * the form that the list parser reads.
 */
#include "data/assets/asset_bundle_version_data.h"

#include "engine/base/text.h"
#include "engine/net/http.h"

namespace {

constexpr size_t kCountDigits = 2;

template <class T>
T Number(std::string_view text)
{
    const std::optional<T> number = engine::ParseNumber<T>(text);
    if (!number)
        throw engine::DataError(Format("\"{0}\" is not a number", text));
    return *number;
}

} // namespace

AssetBundleVersionData AssetBundleVersionData::Parse(std::string_view version, std::string_view fileSize,
                                                     std::string_view fileHash)
{
    AssetBundleVersionData data;
    data.SetData(version, fileSize, fileHash);
    return data;
}

void AssetBundleVersionData::SetData(std::string_view version, std::string_view fileSize, std::string_view fileHash)
{
    // The last two digits are the count and the rest is the date: "2024011503" gives 20240115 and
    // 3. The min keeps a one-digit version from wrapping the unsigned subtraction.
    const size_t dateDigits = version.size() - std::min(version.size(), kCountDigits);
    versionDate = Number<int32_t>(version.substr(0, dateDigits));
    versionCount = Number<int32_t>(version.substr(dateDigits));
    Version = Number<int32_t>(version);
    FileSize = Number<int64_t>(fileSize);
    // An unreadable hash becomes the placeholder, so it cannot pass for "no hash given", which
    // would switch off the content check.
    if (!fileHash.empty() && !ParseText(fileHash, FileHash))
        FileHash = PlaceholderHash();
}

void AssetBundleVersionData::SaveAssetBundleVersionData(const engine::Path& path, const AssetBundleVersionList& list)
{
    std::string text;
    for (const auto& [name, data] : list)
        text += Format("{0},{1},{2}\n", name, data.ToString(), ToText(data.FileHash));
    engine::Files::Write(path, text);
}

std::size_t AssetBundleVersionData::ListedBytes() const
{
    // The sign is tested before the cast, which would turn -1 into a huge limit.
    return FileSize <= 0 ? 0 : std::min(static_cast<std::size_t>(FileSize), engine::HttpRequest::kLargestDownload);
}
