#pragma once

#include "core/singleton.h"

#include <map>
#include <vector>

/// Every interface piece that follows an object of the world, by kind, so that they can be shown and hidden together.
/// Pieces that are a BaseLocalUI follow the switches; the others are only counted and cleared.
class LocalUIRoot : public SingletonPlain<LocalUIRoot> {
public:
    /// Gives the piece the visibility of all at once.
    void Add(const std::string& type, const Ref<Component>& element);
    void Remove(const std::string& type, const Ref<Component>& element);
    void SetVisibleAll(bool visible, bool immediate);
    /// Nothing for a kind that never registered.
    void SetVisibleType(const std::string& type, bool visible);
    /// Destroys every piece; they take themselves off the lists as they go.
    void ClearAll();

    bool visibleAll = true;

private:
    std::map<std::string, std::vector<Ref<Component>>, std::less<>> _localUIObjects;
};
