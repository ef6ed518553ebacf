#pragma once

#include "engine/base/shared.h"

#include <string>

namespace engine {

/// A field that a template fills with the name of a sound, a texture or the like, which `T::Find(name)` loads when it
/// is first used. Code may give it the thing itself. It reads as empty when there is nothing of that name.
template <class T>
class NamedAsset {
public:
    NamedAsset() = default;
    NamedAsset(Shared<T> asset) : _asset{std::move(asset)} {}
    explicit NamedAsset(std::string name) : _name{std::move(name)} {}

    const std::string& Name() const { return _name; }
    const Shared<T>& Load() const
    {
        if (!_asset && !_name.empty())
            _asset = T::Find(_name);
        return _asset;
    }

    T* Get() const { return Load().Get(); }
    T* operator->() const { return Load().operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator const Shared<T>&() const { return Load(); }

    friend bool ParseText(std::string_view text, NamedAsset& asset)
    {
        asset = NamedAsset{std::string{text}};
        return true;
    }

private:
    std::string _name;
    mutable Shared<T> _asset;
};

} // namespace engine
