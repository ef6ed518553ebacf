/*
 * Test popups, a test grid and the controllers that open them. A popup keeps its typed data as it
 * starts to open and uses it later, while the grid turns a list of texts into cell data that each
 * cell unpacks again. The controllers start from their scene's first frame or from calls by name,
 * and go through PopupManager.
 */
#include "tools/samples/popup_samples.h"

#include "data/master/tables/csv_manager.h"
#include "engine/ui/label.h"
#include "modes/story/story_popup.h"
#include "ui/fade_in_out_popup.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(TestPopup)
ENGINE_REGISTER(TestGrid)
ENGINE_REGISTER(TestGridCell)
ENGINE_REGISTER(TestPopup2, SelectBtn1, SelectBtn2, Close)
ENGINE_REGISTER(TestPopupController)
ENGINE_REGISTER(PopupTestController, CreatePopup, CreatePopups)

void TestPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Data of another type leaves `popupData` unset, and OnOpenEnd then leaves the label alone.
    if (const TestPopupData* given = data.TryGet<TestPopupData>())
        popupData = *given;
    PopupBase::OnOpenEnter(data, open);
}

void TestPopup::OnOpenEnd()
{
    if (text && popupData)
        text->SetText(Format("{0}", popupData->nValue));
}

void TestGrid::OnActivate()
{
    // Activation can come before UpdateUI has supplied anything; later activations rebuild the
    // cells from the last data given.
    if (gridData)
        _Refresh();
}

void TestGrid::UpdateUI(TestGridData data)
{
    gridData = std::move(data);
    _Refresh();
}

void TestGrid::_Refresh()
{
    std::vector<TestGridCellData> cells;
    for (const std::string& text : gridData->cellDatas)
        cells.push_back({text});
    // Old cells go first, otherwise each refresh would add to those already there.
    grid->ClearChilds();
    grid->AddCells(cells);
}

void TestGridCell::UpdateCellData(const Any& item)
{
    const TestGridCellData* data = item.TryGet<TestGridCellData>();
    if (!data)
        return;
    cellData = *data;
    label->SetText(data->labelText);
}

void TestPopup2::OnOpenEnter(const Any& data, const Callback<>& open)
{
    if (const TestPopup2Data* given = data.TryGet<TestPopup2Data>())
        popupData = *given;
    // Four texts give four cells; the title and the number are stored but not shown by the grid.
    grid->UpdateUI({"testTitle", 10, {"aaa1", "aaa2", "aaa3", "aaa4"}});
    PopupBase::OnOpenEnter(data, open);
}

void TestPopup2::SelectBtn1()
{
    _Show(0);
}

void TestPopup2::SelectBtn2()
{
    _Show(1);
}

void TestPopup2::_Show(int child)
{
    for (const Ref<ObjectSelector>& image : {image1, image2, image3, image4, image5})
        image->Select(child);
}

void TestPopupController::OnFirstFrame()
{
    PopupManager::Open<ZANTO::FadeInOutPopup>(ZANTO::FadeInOutData{});
}

void PopupTestController::OnFirstFrame()
{
    // The tables are loaded before the story popup is opened.
    CSVManager::Instance()->LoadTables();
    if (story)
        PopupManager::Open<StoryPopup>(StoryPopupData{story->name, {}});
}

void PopupTestController::CreatePopup()
{
    // Opened without data, so its label keeps its text; the callback stores the popup in
    // `controlledPopup`.
    PopupManager::Open<TestPopup>({}, {this, &PopupTestController::_OnOpenPopup});
}

Routine PopupTestController::CreatePopups()
{
    for (;;) {
        // The wait comes first, so popups are requested after about 5, 10 and 15 seconds, and so
        // on.
        co_await engine::Seconds(kPopupPeriod);
        CreatePopup();
    }
}

void PopupTestController::_OnOpenPopup(Ref<PopupBase> popup)
{
    controlledPopup = popup;
}
