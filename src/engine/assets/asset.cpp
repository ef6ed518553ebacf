/*
 * Resolves a kind and name to an entry, and a type and name to a loaded object, through one shared
 * record of what is mounted. A lookup tries the built-in bundle first, then asks the manifest
 * which bundle holds the name and opens that bundle on first need. Mounting replaces the whole
 * record, so it also drops the bundles and objects of the mount before. Template definitions are
 * served by the same lookup.
 */
#include "engine/assets/asset.h"

#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/assets/packer.h"
#include "engine/base/log.h"
#include "engine/scene/templates.h"

#include <set>

namespace engine {
namespace {

struct Mounted {
    Shared<Manifest> manifest;
    Assets::Opener open;
    std::map<std::string, Shared<Bundle>> bundles;
    // Entries hold what they load only weakly, so this set is what keeps found assets alive until
    // the next mount or unmount.
    std::set<std::shared_ptr<void>> found;
};

Global<Mounted> mounted;

const XmlElement* FindDefinition(const std::string& kind, const std::string& name)
{
    const AssetEntry* entry = Assets::FindEntry(kind, name);
    return entry ? &entry->Xml() : nullptr;
}

// Runs during static initialisation; the comma expression only exists to give the constant a
// value.
[[maybe_unused]] const bool kServesTemplates = (Templates::SetSource(&FindDefinition), true);

} // namespace

Path Assets::PackedFolder()
{
    return Folders::Program() / "content";
}

const Bundle& Assets::BuiltIn()
{
    // Opened once, on the first call. A failure is kept as well, so later calls throw again
    // without another try at the file.
    static const Shared<Bundle> bundle = Bundle::OpenFile(PackedFolder() / "builtin.zip");
    if (!bundle)
        throw DataError("The built-in content in " + PackedFolder().string() + " is missing or damaged");
    return *bundle;
}

void Assets::Mount(Shared<Manifest> manifest, Opener open)
{
    mounted = Mounted{std::move(manifest), std::move(open)};
}

void Assets::MountPacked()
{
    const auto open = [](const std::string& name) { return Bundle::OpenFile(PackedFolder() / "bundles" / name); };
    Mount(Manifest::In(open(kManifestBundle)), open);
}

void Assets::Unmount()
{
    mounted = Mounted{};
}

const AssetEntry* Assets::FindEntry(std::string_view kind, std::string_view name)
{
    // A built-in entry wins over one of the same kind and name in a bundle.
    if (const AssetEntry* entry = BuiltIn().Find(kind, name))
        return entry;
    const std::string* holder = mounted->manifest ? mounted->manifest->BundleOf(kind, name) : nullptr;
    if (!holder)
        return nullptr;
    // An opener that returns an empty bundle is remembered too: its names stay unfound and it is
    // not asked again under this mount.
    if (!mounted->bundles.contains(*holder))
        mounted->bundles[*holder] = mounted->open(*holder);
    const Shared<Bundle>& bundle = mounted->bundles[*holder];
    return bundle ? bundle->Find(kind, name) : nullptr;
}

const std::string& Assets::KindOf(const std::type_info& type)
{
    return AssetType::Of(type).kind;
}

std::shared_ptr<void> Assets::_Find(const std::type_info& type, std::string_view name)
{
    try {
        // Only DataError is turned into a log line. A type without ENGINE_ASSET raises
        // std::logic_error in KindOf, which passes through to the caller.
        const AssetEntry* entry = FindEntry(KindOf(type), name);
        return entry ? *mounted->found.insert(entry->Load(type)).first : nullptr;
    } catch (const DataError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

} // namespace engine
