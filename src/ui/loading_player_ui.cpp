/*
 * Fills the two team lists of a battle's loading page and keeps each player's percentage current.
 * UpdateUI rebuilds both grids, and a cell takes its player in UpdateCellData. From then on the
 * cell asks NetworkRsvDataHolder for that player's progress each frame.
 */
#include "ui/loading_player_ui.h"

#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"
#include "engine/base/random.h"
#include "net/battle/network_rsv_data_holder.h"
#include "ui/widgets.h"

ENGINE_REGISTER(LoadingPlayerUI)
ENGINE_REGISTER(LoadingPlayerCell)

void LoadingPlayerUI::UpdateUI(const Shared<LoadingPlayerInfo>& info)
{
    // Emptied first, so that a second call replaces the players instead of adding to them.
    for (const Ref<GridBase>& side : {teamGrid, oppponentGrid})
        side->ClearChilds();
    teamGrid->AddCells(info->teamCells);
    oppponentGrid->AddCells(info->opponentCells);
    teamGrid->ResetPosition();
    oppponentGrid->ResetPosition();
}

void LoadingPlayerCell::UpdateCellData(const Any& item)
{
    const auto* row = item.TryGet<LoadingPlayerCellData>();
    _curData = row ? std::optional{*row} : std::nullopt;
    _Refresh();
}

void LoadingPlayerCell::_Refresh()
{
    if (!_curData)
        return;
    userNameLabel->SetText(_curData->userName);
    progressLabel->SetText("0%");
    // Starts over for the new player; a higher value left from the previous one would make OnFrame
    // ignore the first reports.
    _loadingProgress = 0;
    familyNameLabel->SetText(_curData->familyName.empty() ? std::string{}
                                                          : Localize("CODE_FAMILY_NAME", _curData->familyName));
    // Without a family the name stands alone, in the middle of the row.
    familyNameLabel->GetObject().SetActive(!_curData->familyName.empty());
    // Without a portrait the picture keeps the one it had.
    if (const auto portrait = MasterTable::Instance()->GetMasterCharacterPortrait(_curData->characterID)) {
        portraitTexture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            portrait->AssetBundleName, portrait->TextureName, LoadedAssetType::LoadingAsset));
    }
}

int LoadingPlayerCell::ShownProgress(int shown, int real, bool isAI)
{
    if (!isAI || real >= 100)
        return real;
    // With 30 shown and 50 reported the gap is 20, so the result lies between 10 and 50. The clamp
    // keeps wide gaps from going below 0.
    const int gap = real - shown;
    return std::clamp(shown + engine::Random::Range(-gap, gap), 0, real);
}

void LoadingPlayerCell::OnFrame()
{
    if (!_curData)
        return;
    const int real = NetworkRsvDataHolder::Instance()->GetPlayerLoadingProgress(_curData->playerID);
    // Only a higher report changes the text, so the computer's random figure is drawn once for
    // each rise and does not flicker every frame.
    if (_loadingProgress >= real)
        return;
    progressLabel->SetText(engine::Format("{0}%", ShownProgress(_loadingProgress, real, _curData->isAI)));
    _loadingProgress = real;
}
