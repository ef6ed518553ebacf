#pragma once

#include "data/battle/loading_player_info.h"
#include "ui/grid_base.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

/// The two sides of a battle on its loading page, a list of players each.
class LoadingPlayerUI : public Component {
public:
    void UpdateUI(const Shared<LoadingPlayerInfo>& info);

private:
    Ref<GridBase> teamGrid;
    Ref<GridBase> oppponentGrid;

    ENGINE_COMPONENT(LoadingPlayerUI, Component, teamGrid, oppponentGrid)
};

/// One player: portrait, names and how far their client has loaded, as the battle server reports it.
class LoadingPlayerCell : public GridCellBase {
public:
    /// Anything but a LoadingPlayerCellData leaves the cell empty.
    void UpdateCellData(const Any& item) override;

    /// The percentage to show for a reported one. A person's row jumps to it; the computer's creeps, at random, until
    /// it is done. Nothing changes while the report is not above `shown`.
    static int ShownProgress(int shown, int real, bool isAI);

private:
    void OnFrame() override;
    void _Refresh();

    Ref<engine::Picture> portraitTexture;
    Ref<engine::Label> familyNameLabel;
    Ref<engine::Label> userNameLabel;
    Ref<engine::Label> progressLabel;
    std::optional<LoadingPlayerCellData> _curData;
    /// The last real percentage seen, which is not always the one shown.
    int _loadingProgress = 0;

    ENGINE_COMPONENT(LoadingPlayerCell, GridCellBase, portraitTexture, familyNameLabel, userNameLabel, progressLabel)
};
