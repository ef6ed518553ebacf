/*
 * Shows a finished duel as two columns of damage figures with animated bars. Opening works in two
 * steps: OnOpenEnter stores the data and resets the view, and OnOpenEnd fills in totals, rope and
 * grid. DamageRows pairs the two records source by source, each grid cell splits its row into two
 * halves, and each half animates its own bars. The animations run on real time, apart from the
 * game's time scale.
 */
#include "battle/screens/battle_history_popup.h"

#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_reward.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"
#include "data/master/rows/skills.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/skill_tables.h"
#include "engine/scene/time.h"
#include "net/web/local_user_data.h"
#include "net/web/user_data.h"
#include "social/family/family_marks.h"
#include "ui/object_selector.h"
#include "ui/widgets.h"

ENGINE_REGISTER(BattleHistoryUserInfo)
ENGINE_REGISTER(DamageSummaryInfo)
ENGINE_REGISTER(DamageInfoGridCell)
ENGINE_REGISTER(BattleHistoryPopup, OnClickClose)

using enum BattleHistoryType;
using ZantoPacket::BattleHistory;

namespace {

// Slider value that favours neither player, and the point every tug starts from.
constexpr float kEven = 0.5f;
constexpr float kTugSeconds = 0.8f;
/// How fast the bars of a row fill, in full lengths a second, and how long the car bar waits to start.
constexpr float kGaugeSpeed = 0.8f;
// A full bar takes 1 / 0.8 = 1.25 seconds, so the total bar has normally finished before the car
// bar starts at 1.5.
constexpr float kCarGaugeDelay = 1.5f;
// Guns and their skills bring ids in the record; the grenade and driver rows use these fixed skill
// ids to find a name and icon.
constexpr uint32_t kGrenadeSkill = 101;
constexpr uint32_t kDriverSkill = 1901;

/// A share of a player's damage; none of nothing.
float Share(int32_t part, int32_t total)
{
    // The cast comes before the division, as whole numbers would give 0 for every part below the
    // total: 30 of 120 has to be 0.25.
    return total == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(total);
}

// One origin of one player's damage. Damage to cars stays apart from damage to shooters because
// the car bar shows it alone.
struct Source {
    BattleHistoryType type;
    uint32_t id;
    std::string summary;
    int32_t toShooters;
    int32_t toCars;
};

std::string Accuracy(float hitRate, float headRate)
{
    return Localize("CODE_AVG_HEAD", hitRate, headRate);
}

/// One player's six sources, in the order of the rows.
std::array<Source, 6> Sources(const BattleHistory& r)
{
    const std::string gun1 = Accuracy(r.fAccuracy_rate_1, r.fHeadAccuracy_rate_1);
    const std::string gun2 = Accuracy(r.fAccuracy_rate_2, r.fHeadAccuracy_rate_2);
    const auto id = [](int32_t value) { return static_cast<uint32_t>(value); };
    // The order is a contract: DamageRows pairs the two players' arrays by index, so an entry
    // moved here moves for both.
    return {{
        {Damage_ShooterGun1, id(r.nGunId_1), gun1, r.nTotalDmg_Shooter_1, r.nTotalDmg_Car_1},
        {Damage_Skill, id(r.nSkillId_1), gun1, r.nTotal_Skill_dmg_Shooter_1, r.nTotal_Skill_dmg_Car_1},
        {Damage_ShooterGun2, id(r.nGunId_2), gun2, r.nTotalDmg_Shooter_2, r.nTotalDmg_Car_2},
        {Damage_Skill, id(r.nSkillId_2), gun2, r.nTotal_Skill_dmg_Shooter_2, r.nTotal_Skill_dmg_Car_2},
        {Damage_Skill, kGrenadeSkill, gun2, r.nTotal_GrenadeDmg_Shooter, r.nTotal_GrenadeDmg_Car},
        {Damage_Skill, kDriverSkill, gun2, r.nTotal_DriverDmg_Shooter, r.nTotal_DriverDmg_Car},
    }};
}

} // namespace

std::vector<DamageInfoGridCellData> DamageRows(const BattleHistory& mine, const BattleHistory& opponent)
{
    const auto left = Sources(mine);
    const auto right = Sources(opponent);
    std::vector<DamageInfoGridCellData> rows;
    for (size_t i = 0; i < left.size(); ++i) {
        const Source& a = left[i];
        const Source& b = right[i];
        const int32_t amountA = a.toShooters + a.toCars;
        const int32_t amountB = b.toShooters + b.toCars;
        // Each half is measured against its own player's total. With 200 to shooters and 100 to
        // cars out of 1000, the amount is 300, the total ratio 0.3 and the car ratio 0.1. Equal
        // bars can therefore stand for different amounts.
        rows.emplace_back(a.type, a.id, a.summary, static_cast<float>(amountA), Share(amountA, mine.nTotalDmg),
                          Share(a.toCars, mine.nTotalDmg), b.type, b.id, b.summary, static_cast<float>(amountB),
                          Share(amountB, opponent.nTotalDmg), Share(b.toCars, opponent.nTotalDmg));
    }
    return rows;
}

// One player's name.

void BattleHistoryUserInfo::Init(const std::string& name, const Shared<MasterData::WASObject_Family>& family)
{
    userName->SetText(name);
    _curFamilyInfo = family;
    familyButton->Init(family, {}, {});
}

// One half of a row.

void DamageSummaryInfo::Init(BattleHistoryType type, uint32_t id, const std::string& summary, float amount,
                             float totalRatio, float carRatio)
{
    // Both bars are emptied first, because a source without damage returns below before any
    // routine could set them.
    damageGauge->SetValue(0);
    carDamageGauge->SetValue(0);
    _totalDamageRatio = totalRatio;
    _carDamageRatio = carRatio;
    if (type == Damage_Skill) {
        if (const auto skill = CSVManager::Instance()->skillTable->GetInfo(id)) {
            summaryLabel->SetText(Localize(skill->LocalName));
            actorTexture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
                skill->Icon_AssetBundleName, skill->Icon, LoadedAssetType::InGameAsset));
        }
    } else if (type == Damage_ShooterGun1 || type == Damage_ShooterGun2) {
        // Guns are looked up as rewards of type GUN, which supply both icon and name.
        const auto reward =
            MasterTable::Instance()->GetMasterRewardInfo(static_cast<uint32_t>(DefsReward::RewardType::GUN), id);
        if (reward) {
            actorTexture->SetTexture(reward->GetRewardIcon());
            const int slot = type == Damage_ShooterGun1 ? 1 : 2;
            summaryLabel->SetText(Localize("CODE_SHOOTER_GUN", slot, reward->GetRewardName(), summary));
        }
    }
    // A source that dealt nothing shows a blank amount rather than a zero, and its bars stay
    // empty.
    if (totalRatio <= 0) {
        damageAmountLabel->SetText("");
        return;
    }
    // Comparing floats exactly works here: with no damage to shooters, both ratios come from the
    // same division and are identical.
    carDamageSprite->SetBar(engine::SpriteName{totalRatio == carRatio ? capBoth : capOrigin});
    damageAmountLabel->SetText(engine::FormatValue(amount, "N0"));
    StartRoutine(_DamageGauge());
    StartRoutine(_CarDamageGauge());
}

Routine DamageSummaryInfo::_DamageGauge()
{
    co_await engine::NextFrame{};
    for (float clock = 0;; clock += engine::Time::RealDelta()) {
        // The cap stops the bar exactly on its share, and the test below ends the routine in that
        // same pass. A share of 0.4 takes 0.5 seconds.
        damageGauge->SetValue(std::min(kGaugeSpeed * clock, _totalDamageRatio));
        if (kGaugeSpeed * clock >= _totalDamageRatio)
            co_return;
        co_await engine::NextFrame{};
    }
}

Routine DamageSummaryInfo::_CarDamageGauge()
{
    co_await engine::RealSeconds(kCarGaugeDelay);
    for (float clock = 0;; clock += engine::Time::RealDelta()) {
        // Same fill as the total bar; a car share of 0 ends on the first pass.
        carDamageGauge->SetValue(std::min(kGaugeSpeed * clock, _carDamageRatio));
        if (kGaugeSpeed * clock >= _carDamageRatio)
            co_return;
        co_await engine::NextFrame{};
    }
}

// A row.

void DamageInfoGridCell::UpdateCellData(const Any& item)
{
    const auto* row = item.TryGet<DamageInfoGridCellData>();
    _curData = row ? std::optional{*row} : std::nullopt;
    if (!_curData)
        return;
    const DamageInfoGridCellData& d = *_curData;
    myInfo->Init(d.type1, d.id1, d.summary1, d.amount1, d.totalRatio1, d.carRatio1);
    opponentInfo->Init(d.type2, d.id2, d.summary2, d.amount2, d.totalRatio2, d.carRatio2);
}

// The popup.

void BattleHistoryPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const auto* given = data.TryGet<BattleHistoryPopupData>();
    // Kept as a copy because the histories are read again only when the opening has ended. Data of
    // another type leaves it empty.
    _curData = given ? std::optional{*given} : std::nullopt;
    Init();
    PushBackAction({this, &BattleHistoryPopup::OnClickClose});
    PopupBase::OnOpenEnter(data, open);
}

void BattleHistoryPopup::Init()
{
    grid->ClearChilds();
    grid->ResetPosition();
    damageGauge->SetValue(kEven);
    // Index 0 is the win display; a loss and missing data both select 1.
    resultSelector->Select(_curData && _curData->isMyWin ? 0 : 1);
    const Ref<LocalUserData> me = LocalUserData::Instance();
    const Ref<EnemyUserData> opponent = EnemyUserData::Instance();
    // Names and families come from the stored user data, not from the histories, so they show
    // before the figures do.
    myInfo->Init(me->user_nickname(), me->family);
    opponentInfo->Init(opponent->user_nickname(), opponent->family);
}

void BattleHistoryPopup::_UpdateCellData(const std::vector<BattleHistory>& histories)
{
    // A duel needs exactly two records. Missing popup data arrives here as an empty list and is
    // logged too, leaving totals and grid as Init left them.
    if (histories.size() != 2) {
        Debug::LogError("Not match battle history!!");
        return;
    }
    // The records may come in either order, so the account id decides which is the local user's.
    const bool firstIsMine = histories[0].nUserId == LocalUserData::Instance()->account_idx;
    const BattleHistory& mine = histories[firstIsMine ? 0 : 1];
    const BattleHistory& opponent = histories[firstIsMine ? 1 : 0];
    // Widened before adding, so two large totals can't overflow the sum.
    const int64_t total = int64_t{mine.nTotalDmg} + opponent.nTotalDmg;
    myTotalDamageLabel->SetText(engine::FormatValue(mine.nTotalDmg, "N0"));
    opponentTotalDamageLabel->SetText(engine::FormatValue(opponent.nTotalDmg, "N0"));
    // Neither dealt any damage: the rope stays in the middle.
    StartRoutine(_TugOfWar(total == 0 ? kEven : static_cast<float>(mine.nTotalDmg) / static_cast<float>(total)));
    grid->AddCells(DamageRows(mine, opponent));
    grid->ResetPosition();
}

Routine BattleHistoryPopup::_TugOfWar(float to)
{
    for (float clock = 0; clock < kTugSeconds; clock += engine::Time::RealDelta()) {
        const float p = std::clamp(clock / kTugSeconds, 0.0f, 1.0f);
        // Quartic ease-out: fast at first, slow towards the end. For a target of 0.75, halfway
        // through gives 1 - 0.5^4 = 0.9375 of the way, so the slider stands at about 0.734.
        damageGauge->SetValue(kEven + (to - kEven) * (1 - std::pow(1 - p, 4.0f)));
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing p = 1, so the exact target is set here.
    damageGauge->SetValue(to);
}
