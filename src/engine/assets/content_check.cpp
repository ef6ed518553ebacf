/*
 * Checks packed content by building or loading each entry and collecting the errors as text. The
 * shared state in running holds the known text keys and switches on RequireAsset and RequireText,
 * which field parsing and components call while entries are being made. Run works in two passes,
 * first the built-in bundle alone and then, with the packed bundles mounted, each bundle in the
 * manifest. The order matters, because a name resolves against whatever is mounted at that moment.
 */
#include "engine/assets/content_check.h"

#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/assets/packer.h"
#include "engine/base/csv.h"
#include "engine/base/format.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"
#include "engine/scene/templates.h"

#include <set>

namespace engine {
namespace {

struct Running {
    std::set<std::string, std::less<>> textKeys;
    // Ends the error sentence, as in: no Sprite "walker_arm" is built in.
    const char* where = "built in";
};

Global<std::optional<Running>> running;

// Needs running to be set. The first column of the table is the key; a table that is not found
// adds no keys, so texts that depend on it are then reported as absent.
void AddTextKeys(std::string_view asset)
{
    if (const Shared<TextAsset> table = Assets::Find<TextAsset>(asset)) {
        for (const CsvRow& row : ParseCsv(table->text))
            (*running)->textKeys.insert(row.front());
    }
}

void CheckTree(const AssetEntry& entry)
{
    const Ref<SceneObject> root =
        entry.Kind() == "Scene" ? Templates::BuildScene(entry.Name()) : Templates::Find(entry.Name());
    ContentCheck check;
    // Building the tree already checks fields that name assets, through their ParseText. This loop
    // adds the checks that components make for themselves, and names the component in the message.
    for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(true)) {
        try {
            component->CheckContent(check);
        } catch (const DataError& error) {
            entry.Xml().source.Fail(Format("{0}: {1}", component->Describe(), error.what()));
        }
    }
}

void CheckEntry(const AssetEntry& entry)
{
    // These kinds count as known even when no asset type is registered for them.
    static const std::set<std::string> kOnlyIncluded{"Fragment", "Style", "Define"};
    if (entry.Kind() == "Template" || entry.Kind() == "Scene")
        return CheckTree(entry);
    if (entry.Kind() == "Layer")
        return Layer::CheckDefinition(entry.Xml());

    bool known = kOnlyIncluded.contains(entry.Kind()) || entry.Kind() == "Sprite";
    // Several types may be made from the same kind, so the loop does not stop at the first match.
    // It calls the loader directly, past the entry's cache, and drops the result.
    for (const auto& [id, type] : AssetType::All()) {
        if (type.kind == entry.Kind()) {
            type.load(entry);
            known = true;
        }
    }
    if (!known)
        entry.Xml().source.Fail(Format("nothing reads a <{0}>", entry.Kind()));
}

void CheckBundle(const Bundle& bundle, std::vector<std::string>& problems)
{
    for (const AssetEntry& entry : bundle.Entries()) {
        try {
            CheckEntry(entry);
        } catch (const std::exception& error) {
            // Caught entry by entry, so one broken entry does not hide the others. The kind and
            // name are added at the end, as in "[Sound Sound_Hello]".
            problems.push_back(Format("{0} [{1} {2}]", error.what(), entry.Kind(), entry.Name()));
        }
    }
}

} // namespace

std::vector<std::string> ContentCheck::Run()
{
    std::vector<std::string> problems;
    // Must come before AddTextKeys, which writes into it. No bundles should be mounted at this
    // point, or built-in content could lean on a downloaded asset without being reported.
    running = Running{};
    AddTextKeys(kBuiltInTexts);
    CheckBundle(Assets::BuiltIn(), problems);

    // From here on names in the bundles count as well. They are still mounted when Run returns.
    Assets::MountPacked();
    (*running)->where = "anywhere";
    AddTextKeys(kDownloadedTexts);
    const Path folder = Assets::PackedFolder() / "bundles";
    const Shared<Manifest> manifest = Manifest::In(Bundle::OpenFile(folder / kManifestBundle));
    // Each bundle is opened afresh, apart from the mounted copies, and lives only for the length
    // of its CheckBundle call.
    for (const auto& [name, listing] : manifest->bundles)
        CheckBundle(*Bundle::OpenFile(folder / name), problems);

    // Turns RequireAsset and RequireText back into calls that do nothing.
    running->reset();
    return problems;
}

void ContentCheck::RequireAsset(std::string_view kind, std::string_view name)
{
    if (*running && !name.empty() && !Assets::FindEntry(kind, name))
        throw DataError(Format("no {0} \"{1}\" is {2}", kind, name, (*running)->where));
}

void ContentCheck::RequireText(std::string_view key)
{
    if (*running && !key.empty() && !(*running)->textKeys.contains(key))
        throw DataError(Format("no text \"{0}\" is {1}", key, (*running)->where));
}

} // namespace engine
