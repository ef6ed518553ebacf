/*
 * Turns the epic and rare counts of a box into grid rows, which each cell shows as a grade
 * picture, a grade name and a count.
 */
#include "lobby/shop/gacha/box_guarantee.h"

#include "engine/ui/localization.h"
#include "ui/controls/grades.h"

ENGINE_REGISTER(BoxGuaranteeCell)
ENGINE_REGISTER(BoxGuarantee)
ENGINE_REGISTER(BoxGuaranteeTemplate)

void BoxGuaranteeCell::UpdateCellData(const Any& item)
{
    const auto* row = item.TryGet<BoxGuaranteeCellData>();
    // A cell given no row hides itself, and shows again once it gets one.
    GetObject().SetActive(row != nullptr);
    if (!row)
        return;
    data = *row;
    const auto grade = static_cast<uint32_t>(data.gunGrade);
    // The text key uses the grade's number, but the grade arrays start at 0, so grade 1 takes
    // index 0. The grade must be at least 1, or the unsigned index wraps.
    const uint32_t index = grade - 1;
    gradeTexture->SetGrade(index);
    gradeName->SetLabel(engine::Localize(Format("Label_Gun_Rarity_{0}", grade)), index);
    countLabel->SetLabel(engine::Localize("Code_Multiply_Value", data.count), index);
}

std::vector<BoxGuaranteeCellData> BoxGuarantee::RowsOf(uint32_t epicCount, uint32_t rareCount)
{
    std::vector<BoxGuaranteeCellData> rows;
    if (epicCount != 0)
        rows.push_back({GunGrade::Epic, epicCount});
    if (rareCount != 0)
        rows.push_back({GunGrade::Rare, rareCount});
    return rows;
}

void BoxGuarantee::UpdateGuaranteeInfo(uint32_t epicCount, uint32_t rareCount)
{
    grid->UpdateCells(RowsOf(epicCount, rareCount));
}
