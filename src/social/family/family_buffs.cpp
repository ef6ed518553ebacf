/*
 * Turns the buff rows of a family level into grid cells and draws each one as an icon, a
 * description and a rate. Both panel methods empty the grid and refill it through BuffsOf. The
 * delay stored in each cell then decides, in UpdateCellData, whether the cell is simply there or
 * pops in.
 */
#include "social/family/family_buffs.h"

#include "data/master/master_table.h"
#include "data/master/rows/family.h"
#include "engine/ui/tweens.h"
#include "net/web/local_user_data.h"

#include <charconv>

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyBuffPanel)
ENGINE_REGISTER(FamilyBuffGridCell)

namespace {

constexpr float kDelayPerBuff = 0.2f;
constexpr float kPopInSeconds = 0.2f;

std::vector<FamilyBuffCellData> BuffsOf(uint32_t level, float delayStep)
{
    std::vector<FamilyBuffCellData> cells;
    for (const auto& buff : MasterTable::Instance()->GetMasterFamilyBuff(level)) {
        // A negative step marks the whole batch as not animated. With a step of 0.2 the cells get
        // 0, 0.2, 0.4 and so on, as cells.size() is still the index of the row being added.
        const float delay = delayStep < 0 ? -1 : static_cast<float>(cells.size()) * delayStep;
        cells.push_back({buff, delay});
    }
    return cells;
}

} // namespace

std::string BuffRate(const MasterData::MasterFamilyBuff& buff)
{
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), buff.Value).ptr;
    // to_chars writes no terminator, so the text is cut at the end pointer it returned.
    return "+" + std::string(digits.data(), end) + (buff.Percentage == 1 ? "%" : "");
}

void FamilyBuffPanel::Init()
{
    buffGrid->ClearChilds();
    const auto& family = LocalUserData::Instance()->family;
    if (family)
        buffGrid->AddCells(BuffsOf(family->family_level, -1));
}

void FamilyBuffPanel::UpdateFamilyLevel(uint32_t toLevel)
{
    buffGrid->ClearChilds();
    buffGrid->AddCells(BuffsOf(toLevel, kDelayPerBuff));
}

void FamilyBuffGridCell::UpdateCellData(const Any& data)
{
    const FamilyBuffCellData& cell = data.Get<FamilyBuffCellData>();
    const MasterData::MasterFamilyBuff& buff = *cell.masterInfo;
    buffIcon->SetImage(buff.Icon);
    buffTarget->SetText(buff.Desc());
    buffRate->SetText(BuffRate(buff));
    if (cell.delay >= 0) {
        // Shrunk to nothing first, so that the cell stays out of sight until its delay has run
        // out.
        cellPivot->SetLocalScale(Vec3{0});
        engine::Tweens::Cancel(cellPivot);
        engine::Tweens::Scale(cellPivot, Vec3{1}, kPopInSeconds,
                              {.ease = engine::Ease::easeOutBack, .delay = cell.delay, .unscaled = true});
    }
}

} // namespace ZANTO::Family
