#pragma once

#include "ui/grid_base.h"
#include "ui/popup_base.h"

class DrawerChecker;
class LeagueLock;
namespace MasterData {
struct MasterAgit;
}
namespace engine {
class Button;
class Label;
class Picture;
} // namespace engine

/// The hideout themes: every theme as a card, to look at, choose and move into.
class ThemePopup : public PopupBase {
public:
    /// The saved list of themes that the player has not looked at yet.
    static constexpr char kNewThemes[] = "NewAgit";

    static std::vector<uint32_t> NewThemes();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<GridBase> themeGrid;

    ENGINE_COMPONENT(ThemePopup, PopupBase, themeGrid)
};

/// One theme: its picture, name and story, whether it is locked, in use or new, and the button to move in.
class ThemeGridCell : public GridCellBase {
public:
    using Row = Shared<MasterData::MasterAgit>;

    void UpdateCellData(const Any& item) override;
    void SelectCell();
    void SelectClear();
    void SendChangeAgit();

    Ref<engine::Picture> textureTheme;
    Ref<engine::Label> labelThemeName;
    Ref<engine::Label> labelThemeDesc;
    Ref<LeagueLock> leagueLock;
    Ref<SceneObject> objectLeagueUnLock;
    Ref<SceneObject> objectSelect;
    Ref<SceneObject> objectUsing;
    Ref<engine::Button> buttonSelect;
    Ref<SceneObject> objectNew;

private:
    void _UpdateTheme();
    void _OnChanged();
    static void _ReloadHideout();

    Row _currentAgit;

    ENGINE_COMPONENT(ThemeGridCell, GridCellBase, textureTheme, labelThemeName, labelThemeDesc, leagueLock,
                     objectLeagueUnLock, objectSelect, objectUsing, buttonSelect, objectNew)
};

/// The mark on the themes button while any theme is new.
class ThemeChecker : public Component {
public:
    void CheckTheme();
    void SetEnableChecker(bool value);

    Ref<SceneObject> objectNew;
    OptionalRef<DrawerChecker> drawerChecker;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(ThemeChecker, Component, objectNew, drawerChecker)
};
