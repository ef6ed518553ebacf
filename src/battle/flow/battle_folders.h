#pragma once

#include "core/prelude.h"

/// The battle scene's folders, which it gives the game manager when it starts: the new players hang under
/// `playersRoot`.
class BattleFolders : public Component {
public:
    Ref<SceneObject> playersRoot;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(BattleFolders, Component, playersRoot)
};

/// Pools the templates that a battle scene lists, when the scene starts, so that their first copies cost nothing.
class BattleResourcePreLoader : public Component {
public:
    std::vector<Ref<SceneObject>> preLoaderList;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(BattleResourcePreLoader, Component, preLoaderList)
};

/// Marks the battle scene's map; it does nothing.
class BattleMapManager : public Component {
    ENGINE_COMPONENT(BattleMapManager, Component)
};

/// Marks a part of the battle scene; it does nothing.
class BattlePart : public Component {
    ENGINE_COMPONENT(BattlePart, Component)
};

/// A numbered object of a map, for the map's own list.
class MapObjectIdentifier : public Component {
public:
    int32_t objectID = 0;

    ENGINE_COMPONENT(MapObjectIdentifier, Component, objectID)
};

/// A map's numbered objects. It is in edit mode until a scene has loaded.
class MapObjectManager : public Component {
public:
    bool editMode = true;
    std::vector<Ref<MapObjectIdentifier>> mapObjectList;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void _OnSceneLoaded() { editMode = false; }

    ENGINE_COMPONENT(MapObjectManager, Component, editMode, mapObjectList)
};
