/*
 * Opens zipped bundles, finds entries in them and turns entries into objects. A bundle reads its
 * files into a map, then builds from the index a sorted list of entries that point into that map.
 * Loading an entry goes through the table of asset types, which ENGINE_ASSET fills during static
 * initialisation. BundleOpening does the opening on another thread and hands over the result when
 * polled.
 */
#include "engine/assets/bundle.h"

#include "engine/base/csv.h"
#include "engine/base/format.h"
#include "engine/base/zip.h"

#include <algorithm>
#include <future>

namespace engine {

ENGINE_ASSET(TextAsset, "Text", [](const AssetEntry& entry) { return Make<TextAsset>({entry.Bytes()}); });

namespace {

std::pair<std::string_view, std::string_view> SortKey(const AssetEntry& entry)
{
    return {entry.Name(), entry.Kind()};
}

} // namespace

std::map<std::type_index, AssetType>& AssetType::All()
{
    // A local static exists by the time of the first registration, whatever order the source files
    // are initialised in.
    static std::map<std::type_index, AssetType> types;
    return types;
}

const AssetType& AssetType::Of(std::type_index type)
{
    const auto found = All().find(type);
    if (found == All().end())
        throw std::logic_error(Format("{0} has no ENGINE_ASSET", type.name()));
    return found->second;
}

const XmlElement& AssetEntry::Xml() const
{
    // The document belongs to the file, so all entries of one file share a single parse. If
    // parsing throws, nothing is stored and the next call parses again.
    if (!_file->xml)
        _file->xml = std::make_unique<XmlDocument>(_file->bytes, _file->name);
    if (const XmlElement* element = _file->xml->Find(_kind, _name))
        return *element;
    throw DataError(Format("{0} lacks the {1} \"{2}\"", _file->name, _kind, _name));
}

XmlElement AssetEntry::_WithoutName() const
{
    // A copy, because the shared document must keep its name attributes for later lookups.
    XmlElement element = Xml();
    std::erase_if(element.attributes, [](const XmlAttribute& attribute) { return attribute.name == "name"; });
    return element;
}

std::shared_ptr<void> AssetEntry::Load(std::type_index type) const
{
    // The weak pointer lets the object die with its last holder, after which the next call makes a
    // new one. Each type has its own slot, so one entry can serve several types. A load that
    // throws leaves the slot empty.
    std::shared_ptr<void> asset = _loaded[type].lock();
    if (!asset)
        _loaded[type] = asset = AssetType::Of(type).load(*this);
    return asset;
}

Bundle::Bundle(std::string_view bytes)
{
    for (ZipEntry& file : ReadZip(bytes))
        _files[file.name] = {file.name, std::move(file.bytes)};
    const auto index = _files.find(kIndexFile);
    if (index == _files.end())
        throw DataError("The bundle has no index");

    // Each row is kind, name, file, as in "Sprite,walker_arm,walker_arm.png". Another number of
    // columns, or a file that is not in the zip, rejects the whole bundle.
    for (const CsvRow& row : ParseCsv(index->second.bytes)) {
        const auto file = row.size() == 3 ? _files.find(row[2]) : _files.end();
        if (file == _files.end())
            throw DataError("The bundle's index is damaged");
        AssetEntry& entry = _entries.emplace_back();
        entry._kind = row[0];
        entry._name = row[1];
        // Nodes of a std::map do not move, so this pointer holds as long as the bundle does. The
        // file map must not lose entries after this.
        entry._file = &file->second;
    }
    // Both Find methods search by halves and depend on this order. Being stable, the sort leaves
    // duplicates in index order, so the first one listed is found.
    std::ranges::stable_sort(_entries, {}, SortKey);
}

Shared<Bundle> Bundle::Open(std::string_view bytes)
{
    try {
        return Shared<Bundle>{std::make_shared<Bundle>(bytes)};
    } catch (const DataError&) {
        return {};
    }
}

Shared<Bundle> Bundle::OpenFile(const Path& path)
{
    return Open(Files::Read(path).value_or(""));
}

const AssetEntry* Bundle::Find(std::string_view kind, std::string_view name) const
{
    const auto found = std::ranges::lower_bound(_entries, std::pair{name, kind}, {}, SortKey);
    return found != _entries.end() && SortKey(*found) == std::pair{name, kind} ? &*found : nullptr;
}

const AssetEntry* Bundle::Find(std::string_view name) const
{
    // The empty kind sorts before all others, so the search lands on the first entry of that name.
    // With "arm" present as both Sprite and Text, it finds the Sprite.
    const auto found = std::ranges::lower_bound(_entries, std::pair{name, std::string_view{}}, {}, SortKey);
    return found != _entries.end() && found->Name() == name ? &*found : nullptr;
}

struct BundleOpening::Work {
    std::future<Shared<Bundle>> bundle;
};

BundleOpening::BundleOpening(Path path) : _work{new Work{std::async(std::launch::async, &Bundle::OpenFile, path)}} {}

// Defined here because Work is incomplete in the header. Destroying an opening that still runs
// blocks until its thread has finished, as futures from std::async do.
BundleOpening::~BundleOpening() = default;

bool BundleOpening::IsDone()
{
    // A future gives its value only once, so the work is taken out of the member as it is read;
    // from then on a null _work means done. On the virtual clock the wait is skipped and get()
    // blocks instead.
    if (_work && (Clock::IsVirtual() || _work->bundle.wait_for(std::chrono::seconds{0}) == std::future_status::ready))
        _result = std::exchange(_work, nullptr)->bundle.get();
    return !_work;
}

} // namespace engine
