/*
 * Sorts content files into one draft per target bundle, zips each draft with its index, and writes
 * the manifest, the bundle list and the text listings beside them. Pack first notes which features
 * are marked built-in, since that decides where later files go. Each source then passes through
 * _Take to the handler for its kind, and asset names go through _Index, where _Claim lets the
 * first file keep a name. The drafts and text tables are complete only after the last source, so
 * _Write runs at the end. A DataError from one source becomes a problem, and the rest go on.
 */
#include "engine/assets/packer.h"

#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/base/csv.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/text.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

const std::string kBuiltIn;
const std::string kBuiltInMarker = "built-in";
const std::string kTextBundle = "data_localization";
const std::string kSpriteBundle = "ui_sprite";
const std::string kLanguageBundles = "localization/";
// Doubles as the header that a texts.csv must match cell for cell, and as the measure of how many
// cells its rows need.
const CsvRow kTextColumns{"key", "Korean", "English"};
constexpr int kListedVersion = 101;

// Quotes every cell, so commas and line breaks within one do no harm, and doubles inner quotes:
// the cells a and say "hi" become "a","say ""hi""".
std::string CsvLine(const CsvRow& cells)
{
    std::vector<std::string> quoted;
    for (const std::string& cell : cells)
        quoted.push_back('"' + Replace(cell, "\"", "\"\"") + '"');
    return Join(quoted, ",") + "\n";
}

/// Every word of an XML file that might name something in another bundle.
void CollectWords(const XmlElement& element, std::set<std::string>& words)
{
    // The kind counts as a word too, so an element can refer to an asset through its tag alone.
    words.insert(element.kind);
    for (const XmlAttribute& attribute : element.attributes) {
        // A name attribute declares the element rather than referring to something, so it is
        // skipped. One leading @ or $ is dropped, so that "@gem" matches an asset named "gem".
        for (const std::string& word : attribute.name == "name" ? std::vector<std::string>{} : Words(attribute.value))
            words.insert(word.substr(word.starts_with('@') || word.starts_with('$') ? 1 : 0));
    }
    for (const XmlElement& child : element.children)
        CollectWords(child, words);
}

// One bundle while it is being filled. `names` is what it offers to others and `mentions` is what
// its XML files may want from them; comparing the two across drafts gives the dependencies.
struct Draft {
    std::vector<ZipEntry> files;
    std::string index;
    std::set<std::string> names;
    std::set<std::string> mentions;
    /// "Kind/name", in the order they came.
    std::vector<std::string> assets;

    void Index(const std::string& kind, const std::string& name, const std::string& file)
    {
        index += CsvLine({kind, name, file});
        names.insert(name);
        assets.push_back(kind + "/" + name);
    }

    std::string Zip() const
    {
        // The index goes into a copy, so the draft itself stays as it was and can still be read
        // for its listing.
        std::vector<ZipEntry> all = files;
        all.push_back({Bundle::kIndexFile, index});
        return WriteZip(all);
    }
};

class Packer {
public:
    PackedContent Pack(std::vector<ZipEntry> sources)
    {
        // The order decides which file keeps a name that is given twice and the order of index
        // lines and table rows, so sorting makes the result independent of the order the caller
        // used.
        std::ranges::sort(sources, {}, &ZipEntry::name);
        // This needs a pass of its own, because files that sort before the marker must already
        // know of it. "shop/built-in" marks "shop", which _Take compares with the first folder of
        // each path.
        for (const ZipEntry& source : sources) {
            if (const Path path = source.name; path.filename() == kBuiltInMarker)
                _builtInFeatures.insert(path.parent_path());
        }
        for (const ZipEntry& source : sources) {
            try {
                _Take(source);
            } catch (const DataError& error) {
                _packed.problems.push_back(error.what());
            }
        }
        // The merged tables are added once no source can append to them. This also ensures that a
        // built-in draft exists, which _Write relies on when it extracts that draft.
        _AddFile(kBuiltIn, "Text", kBuiltInTexts, {"texts.csv", _builtInTexts});
        _AddFile(kTextBundle, "Text", kDownloadedTexts, {"texts.csv", _downloadedTexts});
        _Write();
        return std::move(_packed);
    }

private:
    // The tests run from specific to general: XML, texts.csv and pictures are recognised wherever
    // they lie, and only what remains under a "resources" folder becomes a plain text asset. Files
    // that match nothing are left out without a problem.
    void _Take(const ZipEntry& source)
    {
        const Path path = source.name;
        const std::vector<std::string> levels = Split(source.name, '/');
        const bool builtIn = _builtInFeatures.contains(levels.front());
        // "shop/sprites/ui_icon/gem.svg" names its bundle; "shop/sprites/gem.svg" does not. Rendered pictures are
        // PNG files, and sprites all the same.
        const std::string named = levels.size() > 3 ? Join(std::span{levels}.subspan(2, levels.size() - 3), "/") : "";

        if (path.extension() == ".xml")
            _TakeXml(source);
        else if (path.filename() == "texts.csv")
            _TakeTexts(source, builtIn ? _builtInTexts : _downloadedTexts);
        else if (path.extension() == ".svg" || path.extension() == ".png")
            _AddFile(named.empty() && !builtIn ? kSpriteBundle : named, "Sprite", path.stem(), source);
        else if (levels.size() > 2 && levels[1] == "resources")
            _AddFile(kBuiltIn, "Text", Path{named} / path.stem(), source);
    }

    void _TakeXml(const ZipEntry& source)
    {
        // Parsing comes before any draft is touched, so a file that fails here leaves nothing
        // behind in a bundle.
        const XmlElement root = XmlElement::Parse(source.bytes, "content/" + source.name);
        const std::string bundle = root.Value("bundle");
        _drafts[bundle].files.push_back({"content/" + source.name, source.bytes});
        CollectWords(root, _drafts[bundle].mentions);
        for (const XmlElement& element : root.children)
            _Index(bundle, element.kind, element.Required("name"), "content/" + source.name);
    }

    void _TakeTexts(const ZipEntry& source, std::string& table)
    {
        const std::vector<CsvRow> rows = ParseCsv(source.bytes);
        // A wrong header rejects the whole file, as its columns could not be told apart; a bad row
        // below costs only that row.
        if (rows.empty() || rows.front() != kTextColumns)
            throw DataError(Format("content/{0}: the header must be {1}", source.name, Join(kTextColumns, ",")));
        for (const CsvRow& row : std::span{rows}.subspan(1)) {
            if (row.size() != kTextColumns.size() || std::ranges::count(row, "") > 0)
                _packed.problems.push_back(
                    Format("content/{0}: \"{1}\" needs one text per language", source.name, row[0]));
            else if (_Claim("text/" + row[0], "content/" + source.name))
                table += CsvLine(row);
        }
    }

    void _AddFile(const std::string& bundle, const std::string& kind, const std::string& name, const ZipEntry& source)
    {
        _drafts[bundle].files.push_back({"content/" + source.name, source.bytes});
        _Index(bundle, kind, name, "content/" + source.name);
    }

    /// Language bundles repeat each other's names, and so are only ever asked directly.
    void _Index(const std::string& bundle, const std::string& kind, const std::string& name, const std::string& file)
    {
        // A language bundle's claims carry the bundle's name, so two languages may hold the same
        // asset, while one bundle still may not hold it twice.
        const bool perLanguage = bundle.starts_with(kLanguageBundles);
        if (!_Claim((perLanguage ? bundle + "/" : "") + kind + "/" + name, file))
            return;
        _drafts[bundle].Index(kind, name, file);
        if (!perLanguage && bundle != kBuiltIn)
            _manifest.catalogue[kind + "/" + name] = bundle;
    }

    bool _Claim(const std::string& what, const std::string& file)
    {
        // emplace leaves an existing entry alone, so `first` points at the earlier file. With
        // gem.png and gem.svg in one folder, the PNG sorts first and keeps "Sprite/gem", and the
        // SVG is reported.
        const auto [first, claimed] = _claims.emplace(what, file);
        if (!claimed)
            _packed.problems.push_back(Format("{0}: {1} is already in {2}", file, what, first->second));
        return claimed;
    }

    // Follows mentions through other bundles, so indirect dependencies are included. Names are
    // compared without their kind, so an ordinary word that equals an asset's name also adds a
    // dependency.
    void _CollectDependencies(const std::string& bundle, std::set<std::string>& needed) const
    {
        const auto isMentioned = [&](const std::string& name) { return _drafts.at(bundle).mentions.contains(name); };
        for (const auto& [other, draft] : _drafts) {
            const bool eligible = other != kBuiltIn && !other.starts_with(kLanguageBundles) && !needed.contains(other);
            if (eligible && std::ranges::any_of(draft.names, isMentioned)) {
                // Inserted before the recursion, so that bundles which mention each other do not
                // recurse without end.
                needed.insert(other);
                _CollectDependencies(other, needed);
            }
        }
    }

    void _Write()
    {
        // Taken out of the map, so that the loop below does not write the built-in draft as a
        // downloadable bundle.
        _packed.files["builtin.zip"] = _drafts.extract(kBuiltIn).mapped().Zip();
        std::string list;
        for (const auto& [name, draft] : _drafts) {
            // The reference stays valid while more files are added, since a std::map does not move
            // its elements.
            const std::string& bytes = _packed.files["bundles/" + name] = draft.Zip();
            // The bundle starts in its own set so that a cycle cannot lead back to it, and is
            // removed afterwards. If A and B mention each other, A lists only B.
            std::set<std::string> needed{name};
            _CollectDependencies(name, needed);
            needed.erase(name);
            _manifest.bundles[name] = {ContentHash::Of(bytes), {needed.begin(), needed.end()}};
            _WriteBundleManifest(name, draft, _manifest.bundles[name]);
            list += Format("{0},{1},{2},{3}\n", name, kListedVersion, bytes.size(), ToText(ContentHash::Of(bytes)));
        }
        // Serialised after the loop, when the hash and dependencies of every bundle are known; the
        // manifest's own bundle is therefore not listed in it.
        Draft manifest{.files = {{"manifest.json", ToJsonText(_manifest)}}};
        manifest.Index("Text", Manifest::kAssetName, "manifest.json");
        _packed.files[Format("bundles/{0}", kManifestBundle)] = manifest.Zip();
        _packed.files[Format("bundles/{0}", kBundleListFile)] = list;
        _packed.files[Format("texts/{0}.csv", kBuiltInTexts)] = _builtInTexts;
        _packed.files[Format("texts/{0}.csv", kDownloadedTexts)] = _downloadedTexts;
    }

    /// A text listing of one bundle for tools that check names against a build without opening the bundles.
    void _WriteBundleManifest(const std::string& name, const Draft& draft, const Manifest::Listing& listing)
    {
        std::string text = Format("ManifestFileVersion: 0\nHash: {0}\nAssets:\n", ToText(listing.hash));
        for (const std::string& asset : draft.assets)
            text += Format("- Assets/{0}.asset\n", asset);
        text += "Dependencies:\n";
        for (const std::string& dependency : listing.dependencies)
            text += Format("- {0}\n", dependency);
        _packed.files[Format("manifests/{0}.manifest", name)] = text;
    }

    std::set<std::string> _builtInFeatures;
    std::map<std::string, Draft> _drafts;
    // From each claimed name to the file that claimed it first.
    std::map<std::string, std::string> _claims;
    std::string _builtInTexts = CsvLine(kTextColumns);
    std::string _downloadedTexts = CsvLine(kTextColumns);
    Manifest _manifest;
    PackedContent _packed;
};

} // namespace

PackedContent PackContent(std::vector<ZipEntry> sources)
{
    return Packer{}.Pack(std::move(sources));
}

} // namespace engine
