/*
 * Keeps lists of pieces by kind and passes visibility on to those that are a BaseLocalUI. The
 * visibleAll flag links the calls: SetVisibleAll stores it and Add applies it to pieces that come
 * later.
 */
#include "lobby/shell/local_ui_root.h"

#include "lobby/shell/world/base_local_ui.h"

#include <algorithm>

namespace {

Ref<BaseLocalUI> Follower(const Ref<Component>& element)
{
    return element.As<BaseLocalUI>();
}

} // namespace

void LocalUIRoot::Add(const std::string& type, const Ref<Component>& element)
{
    if (const Ref<BaseLocalUI> follower = Follower(element))
        follower->SetVisibleUI(visibleAll, true);
    _localUIObjects[type].push_back(element);
}

void LocalUIRoot::Remove(const std::string& type, const Ref<Component>& element)
{
    if (const auto found = _localUIObjects.find(type); found != _localUIObjects.end())
        std::erase(found->second, element);
}

void LocalUIRoot::SetVisibleAll(bool visible, bool immediate)
{
    for (auto& [type, elements] : _localUIObjects) {
        for (const Ref<Component>& element : elements) {
            if (const Ref<BaseLocalUI> follower = Follower(element))
                follower->SetVisibleUI(visible, immediate);
        }
    }
    visibleAll = visible;
}

// Leaves visibleAll alone, so a piece of this kind added afterwards takes the common visibility,
// not the one given here. A kind whose pieces have all been removed keeps its empty list, and the
// loop then does nothing.
void LocalUIRoot::SetVisibleType(const std::string& type, bool visible)
{
    const auto found = _localUIObjects.find(type);
    if (found == _localUIObjects.end())
        return;
    for (const Ref<Component>& element : found->second) {
        if (const Ref<BaseLocalUI> follower = Follower(element))
            follower->SetVisibleUI(visible, false);
    }
}

void LocalUIRoot::ClearAll()
{
    // Copied, because each piece leaves its list as it is destroyed.
    const auto all = _localUIObjects;
    for (const auto& [type, elements] : all) {
        for (const Ref<Component>& element : elements) {
            // An entry may have become null while it was listed.
            if (element)
                element->GetObject().Destroy();
        }
    }
}
