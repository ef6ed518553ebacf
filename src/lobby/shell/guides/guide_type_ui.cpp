/*
 * Drives the panel of waiting guides and its size button. GuideTypeCreator passes guides and size
 * taps on to a GuideTypeUI, which it makes from the template on demand and destroys on
 * deactivation. The panel keeps a list of guides and, in _showingData, the one on view;
 * UpdateGuide picks a new one only when that is null. UpdateUI then writes the chosen guide's row
 * and size to the widgets.
 */
#include "lobby/shell/guides/guide_type_ui.h"

#include "data/master/rows/lobby.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/shell/guides/contents_guide_entries.h"

ENGINE_REGISTER(GuideTypeCreator, ChangeSize)
ENGINE_REGISTER(GuideTypeUI, ChangeSize, OnClickGuide)

void GuideTypeCreator::AddGuide(Shared<GuideTypeContents> guide)
{
    if (!guide)
        return;
    if (!UI)
        UI = engine::Instantiate(uiObjectTemplate, GetObject());
    UI->AddGuide(std::move(guide));
    UpdateBtn();
}

void GuideTypeCreator::RemoveGuide(uint32_t id)
{
    if (UI)
        UI->RemoveGuide(id);
    UpdateBtn();
}

void GuideTypeCreator::UpdateBtn()
{
    // UI is null before the first guide and after OnDeactivate, so it is tested before it is used.
    clickBtn->GetObject().SetActive(UI && UI->GetObject().IsActiveSelf() && !UI->IsEmpty());
}

void GuideTypeCreator::ChangeSize()
{
    if (UI)
        UI->ChangeSize();
}

void GuideTypeCreator::OnDeactivate()
{
    if (UI)
        UI->GetObject().Destroy();
    // Lets the next AddGuide build a new panel instead of reaching for the destroyed one.
    UI = nullptr;
}

void GuideTypeUI::AddGuide(Shared<GuideTypeContents> guide)
{
    // Read first, because guide is moved into the list below.
    const uint32_t id = guide->ID();
    if (std::ranges::any_of(_guideDataList, [&](const auto& entry) { return entry.first == id; }))
        return;
    _guideDataList.emplace_back(id, std::move(guide));
    UpdateGuide();
}

void GuideTypeUI::RemoveGuide(uint32_t id)
{
    std::erase_if(_guideDataList, [&](const auto& entry) { return entry.first == id; });
    // Makes UpdateGuide choose again: with 7, 9 and 12 listed and 7 on view, removing 7 brings up
    // 9, while removing 9 leaves 7 in place.
    if (_showingData && _showingData->ID() == id)
        _showingData = nullptr;
    UpdateGuide();
}

void GuideTypeUI::UpdateGuide()
{
    if (_guideDataList.empty()) {
        _showingData = nullptr;
        UI->SetActive(false);
        return;
    }
    if (!_showingData) {
        _showingData = _guideDataList.front().second;
        UpdateUI();
    }
}

void GuideTypeUI::UpdateUI()
{
    if (!_showingData)
        return;
    const auto& row = *_showingData->tableData;
    // By key, so that the panel follows a change of language.
    Title->SetKey(row.TitleID);
    Desc->SetKey(row.DescID);
    Icon->SetImage(row.IconName);
    // A minimised guide is drawn at scale 0 with its object still active; UpdateGuide switches the
    // object off once the list is empty.
    const float scale = _showingData->isMaximumSize() ? 1.0f : 0.0f;
    UI->SetLocalScale({scale, scale, 1});
    UI->SetActive(true);
}

void GuideTypeUI::ChangeSize()
{
    if (!_showingData)
        return;
    if (_showingData->isMaximumSize())
        OnClickMinimalize();
    else
        OnClickMaximalize();
    UpdateUI();
}

void GuideTypeUI::OnClickMinimalize()
{
    if (_showingData)
        _showingData->SetMaximumSize(false);
}

void GuideTypeUI::OnClickMaximalize()
{
    if (_showingData)
        _showingData->SetMaximumSize(true);
}

void GuideTypeUI::OnDeactivate()
{
    _guideDataList.clear();
    _showingData = nullptr;
}
