#pragma once

#include "engine/assets/content_check.h"
#include "engine/base/files.h"
#include "engine/base/shared.h"

#include <functional>
#include <string>

namespace engine {

class AssetEntry;
class Bundle;
struct Manifest;

/// All content by kind and name, wherever it lies: what is built in, and once they are mounted, the bundles.
struct Assets {
    /// The folder that the build packs content into: "builtin.zip", "master.zip" and "bundles".
    static Path PackedFolder();
    static const Bundle& BuiltIn();

    /// From now on a name that is not built in is looked up in the manifest, and its bundle asked for once.
    using Opener = std::function<Shared<Bundle>(const std::string& bundle)>;
    static void Mount(Shared<Manifest> manifest, Opener open);
    /// Mounts the bundles where the build left them, without any download. For tests and tools.
    static void MountPacked();
    /// Lets go of the bundles and of all that was found in them.
    static void Unmount();

    /// Null when there is none.
    static const AssetEntry* FindEntry(std::string_view kind, std::string_view name);

    /// Empty when there is none, and (with a log line) when it is broken. It stays loaded until Unmount.
    template <class T>
    static Shared<T> Find(std::string_view name)
    {
        return Shared<T>{std::static_pointer_cast<T>(_Find(typeid(T), name))};
    }

    /// The kind of entry that the type is made from.
    static const std::string& KindOf(const std::type_info& type);

private:
    static std::shared_ptr<void> _Find(const std::type_info& type, std::string_view name);
};

/// A field that names an asset, which is loaded on first use; code may also give it one directly. The content check
/// makes sure that the name exists.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    Asset(Shared<T> asset) : _asset{std::move(asset)} {}
    explicit Asset(std::string name) : _name{std::move(name)} {}

    const std::string& Name() const { return _name; }
    const Shared<T>& Get() const
    {
        if (!_asset && !_name.empty())
            _asset = Assets::Find<T>(_name);
        return _asset;
    }

    T& operator*() const { return *Get(); }
    T* operator->() const { return &*Get(); }
    explicit operator bool() const { return static_cast<bool>(Get()); }

private:
    std::string _name;
    mutable Shared<T> _asset;
};

template <class T>
bool ParseText(std::string_view text, Asset<T>& asset)
{
    ContentCheck::RequireAsset(Assets::KindOf(typeid(T)), text);
    asset = Asset<T>{std::string{text}};
    return true;
}

} // namespace engine
