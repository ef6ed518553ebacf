#pragma once

#include "engine/base/files.h"
#include "engine/base/shared.h"
#include "engine/base/xml.h"

#include <map>
#include <typeindex>

/// In a source file: says how to make a T from an entry of that kind. The function throws DataError for bad content.
///     ENGINE_ASSET(SoundClip, "Sound", [](const AssetEntry& entry) { return Make<SoundClip>(entry.Xml()); });
#define ENGINE_ASSET(Type, kind, ...) \
    [[maybe_unused]] static const bool kAsset##Type = ::engine::AssetType::Register<Type>(kind, __VA_ARGS__)

namespace engine {

class AssetEntry;
struct PreparedPicture;

/// A class that can be made from content.
struct AssetType {
    std::string kind;
    std::function<std::shared_ptr<void>(const AssetEntry&)> load;

    template <class T, class Load>
    static bool Register(std::string kind, Load load)
    {
        const auto erased = [load](const AssetEntry& entry) { return Shared<T>{load(entry)}.Pointer(); };
        return All().emplace(typeid(T), AssetType{std::move(kind), erased}).second;
    }
    static const AssetType& Of(std::type_index type);
    static std::map<std::type_index, AssetType>& All();
};

/// One named thing in a bundle: a whole file (kinds "Sprite" and "Text"), or one element of an XML file, whose tag is
/// its kind.
class AssetEntry {
public:
    const std::string& Kind() const { return _kind; }
    const std::string& Name() const { return _name; }
    /// The whole file that it is in.
    const std::string& Bytes() const { return _file->bytes; }
    /// Its element. Throws DataError.
    const XmlElement& Xml() const;
    /// Its element without the `name`, read into a record.
    template <class Record>
    Record Read() const
    {
        return FromXml<Record>(_WithoutName());
    }

    /// The same object for as long as anybody holds it. Throws DataError.
    std::shared_ptr<void> Load(std::type_index type) const;

private:
    friend class Bundle;
    friend struct Preparation;

    struct File {
        std::string name;
        std::string bytes;
        /// Read when one of its elements is first asked for.
        mutable std::unique_ptr<XmlDocument> xml;
    };

    XmlElement _WithoutName() const;

    std::string _kind;
    std::string _name;
    const File* _file = nullptr;
    mutable std::map<std::type_index, std::weak_ptr<void>> _loaded;
    /// Its picture, decoded ahead of need.
    mutable std::shared_ptr<PreparedPicture> _picture;
};

/// A zip of content files, with an index of what is in them. It closes when the last holder lets go.
class Bundle {
public:
    static constexpr char kIndexFile[] = "index.csv";

    /// Throws DataError for anything that is not a whole, sound bundle.
    explicit Bundle(std::string_view bytes);
    Bundle(const Bundle&) = delete;

    /// Empty when the file or the bytes are no bundle.
    static Shared<Bundle> Open(std::string_view bytes);
    static Shared<Bundle> OpenFile(const Path& path);

    /// Null when there is none.
    const AssetEntry* Find(std::string_view kind, std::string_view name) const;
    /// Of whatever kind.
    const AssetEntry* Find(std::string_view name) const;
    const std::vector<AssetEntry>& Entries() const { return _entries; }

    /// Empty when there is none; throws DataError when it is broken.
    template <class T>
    Shared<T> Load(std::string_view name) const
    {
        const AssetEntry* entry = Find(AssetType::Of(typeid(T)).kind, name);
        return entry ? Shared<T>{std::static_pointer_cast<T>(entry->Load(typeid(T)))} : nullptr;
    }

private:
    std::map<std::string, AssetEntry::File, std::less<>> _files;
    std::vector<AssetEntry> _entries; ///< Sorted by name, then kind.
};

/// A bundle file that is being read and inflated on another thread. A routine can await it.
class BundleOpening {
public:
    explicit BundleOpening(Path path);
    ~BundleOpening();

    /// On the virtual clock it waits for the thread, so that every run takes the same number of frames.
    bool IsDone();
    /// Empty until it is done, and when the file is no bundle.
    const Shared<Bundle>& Result() const { return _result; }

private:
    struct Work;
    std::unique_ptr<Work> _work;
    Shared<Bundle> _result;
};

/// A text file of the content.
struct TextAsset {
    std::string text;
};

} // namespace engine
