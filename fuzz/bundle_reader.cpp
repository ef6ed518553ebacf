// Reads any bytes as what the content server hands out: the first byte picks a bundle, whose every entry is then
// loaded as each kind of asset; the manifest in a bundle; or the version list.
#include "data/assets/asset_bundle_downloader.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/base/log.h"

namespace {

enum class Target : uint8_t { Bundle, Manifest, VersionList, Count };

void LoadEverything(const engine::Bundle& bundle)
{
    for (const engine::AssetEntry& entry : bundle.Entries()) {
        for (const auto& [type, asset] : engine::AssetType::All()) {
            if (asset.kind != entry.Kind())
                continue;
            try {
                entry.Load(type);
            } catch (const engine::DataError&) {
                // Bad content is refused; that is all that may happen.
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    engine::Log::PrintFrom(engine::LogLevel::Exception);
    const std::string_view bytes{reinterpret_cast<const char*>(data) + 1, size - 1};
    switch (Target(data[0] % uint8_t(Target::Count))) {
    case Target::Bundle:
        if (const Shared<engine::Bundle> bundle = engine::Bundle::Open(bytes))
            LoadEverything(*bundle);
        break;
    case Target::Manifest: engine::Manifest::In(engine::Bundle::Open(bytes)); break;
    case Target::VersionList: try { AssetBundleDownloader::VersionDataParse(bytes);
        } catch (const engine::DataError&) {
        }
        break;
    case Target::Count: break;
    }
    return 0;
}
