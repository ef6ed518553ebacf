/*
 * Keeps one player's status effects on screen as a row of icons, sliding descriptions and a gauge.
 * SetPlayer ties the row to a player through its UI controller and status effect manager. Icons
 * and descriptions are spawned from pools made in OnLoadEnd_Battle and handed back when they go.
 * Changes to the row only mark it, and the late frame lays it out once. Each description takes a
 * line, pushes out the older ones when it has come in, and gives up its line after fading out.
 */
#include "battle/hud/status_effects/status_effect_icon_manager.h"

#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_manager.h"
#include "core/object_pool.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/skills.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/skill_tables.h"
#include "engine/base/borrowed_list.h"
#include "engine/base/numbers.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "engine/ui/slider.h"

ENGINE_REGISTER(StatusEffectIconManager)

namespace {

/// Shared by the player's and the rival's rows, with room for the effects that both may show at once.
const ObjectPoolData kPoolSettings{.initSize = 8, .increasement = true, .increasementSize = 1};

// Null for an unknown effect and also when the table itself is absent; callers treat both alike.
Shared<MasterData::MasterSkillStatusEffect> RowOf(uint32_t id)
{
    const auto& table = CSVManager::Instance()->skill_Status_EffectTable;
    return table ? table->GetInfo(id) : nullptr;
}

Shared<engine::Texture> IconOf(const MasterData::MasterSkillStatusEffect& row)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(row.Icon_AssetBundleName, row.Icon,
                                                                                  LoadedAssetType::InGameAsset);
}

/// Kinds 0 and 1 help; the others hurt.
bool IsBuff(const MasterData::MasterSkillStatusEffect& row)
{
    return row.Type == 0 || row.Type == 1;
}

// Pooled objects return to their pool and others are destroyed, so callers need not know where an
// object came from.
void GiveBack(const Ref<SceneObject>& object)
{
    if (!object)
        return;
    if (const auto element = object->GetComponent<zqObjectPoolElement>())
        element->Despawn();
    else
        object->Destroy();
}

} // namespace

void StatusEffectIconManager::OnCreate()
{
    // Unscaled, so that the icons still slide into place while the battle's time is stopped.
    _optional = {.ease = engine::Ease::easeOutQuart, .unscaled = true};
    _signal = sortDirection == DirectionType::Right ? 1.0f : -1.0f;
}

void StatusEffectIconManager::OnLoadEnd_Battle()
{
    auto& pools = *zqObjectPoolManager::Instance();
    // The pools are shared between rows, so whichever manager loads first makes them and the next
    // one finds them there.
    if (statusEffectIconTemplate && !pools.IsAlreadyPool(statusEffectIconTemplate))
        pools.CreateUIPool(statusEffectIconTemplate, iconStartPivot, kPoolSettings);
    if (statusEffectDescTemplate && !pools.IsAlreadyPool(statusEffectDescTemplate))
        pools.CreateUIPool(statusEffectDescTemplate, iconStartPivot, kPoolSettings);
}

void StatusEffectIconManager::SetPlayer(const Ref<ZANTO::Player>& player)
{
    if (_ownerPlayer) {
        // The old player's icons go off before its controller lets go of this row, and the new
        // player's come on only after its controller points here. Keep that order on both sides.
        if (_ownerPlayer->SEManager)
            _ownerPlayer->SEManager->EnableSEIconsAll(false);
        if (_ownerPlayer->UIController)
            _ownerPlayer->UIController->statusEffectUI = nullptr;
    }
    _ownerPlayer = player;
    if (player) {
        if (player->UIController)
            player->UIController->statusEffectUI = this;
        if (player->SEManager)
            player->SEManager->EnableSEIconsAll(true);
    } else {
        // With nobody left to watch, the row is emptied here directly.
        RemoveAllStatusEffectIcon();
    }
    EnableStatusEffectGauge(false);
}

Ref<BaseStatusEffectIcon> StatusEffectIconManager::AddStatusEffectIcon(uint32_t id)
{
    const auto row = RowOf(id);
    if (!row || row->Icon.empty() || !statusEffectIconTemplate)
        return {};
    const Shared<engine::Texture> texture = IconOf(*row);
    const Ref<zqObjectPoolElement> element = zqObjectPoolManager::Instance()->Spawn(statusEffectIconTemplate);
    Ref<BaseStatusEffectIcon> icon = element ? element->GetComponent<BaseStatusEffectIcon>() : nullptr;
    if (!icon)
        return {};
    icon->GetObject().SetParent(iconStartPivot, SceneObject::Keep::LocalPlacement);
    // A pooled icon may still stand where its last use left it. It starts at the pivot, and the
    // layout moves it from there.
    icon->GetObject().ResetLocalTransform();
    icon->id = id;
    icon->Init(texture, IsBuff(*row));
    // The newest takes index 0, the place at the pivot, and each older icon moves one width
    // outwards.
    _icons.insert(_icons.begin(), icon);
    // Left to OnLateFrame, so several changes in one frame cost a single layout.
    _shouldUpdate = true;
    return icon;
}

void StatusEffectIconManager::RemoveStatusEffectIcon(const Ref<BaseStatusEffectIcon>& icon)
{
    std::erase(_icons, icon);
    if (icon)
        GiveBack(&icon->GetObject());
    _shouldUpdate = true;
}

void StatusEffectIconManager::RemoveAllStatusEffectIcon()
{
    // The list is emptied before the first icon is handed back, so nothing that happens meanwhile
    // can disturb the loop.
    for (const Ref<BaseStatusEffectIcon>& icon : std::exchange(_icons, {}))
        if (icon)
            GiveBack(&icon->GetObject());
    _shouldUpdate = true;
}

void StatusEffectIconManager::OnLateFrame()
{
    // Drops icons whose object has gone without RemoveStatusEffectIcon. No flag is set for these,
    // but the count tells: four left against five laid out closes the gap.
    std::erase_if(_icons, [](const Ref<BaseStatusEffectIcon>& icon) { return !icon; });
    if (_shouldUpdate || std::ssize(_icons) != _iconCount)
        _Layout();
}

void StatusEffectIconManager::_Layout()
{
    for (size_t i = 0; i < _icons.size(); ++i) {
        const Ref<SceneObject> object{_icons[i]->GetObject()};
        // A move still running would pull the icon towards its former place, so it is cancelled,
        // and the new one starts from wherever the icon is now.
        engine::Tweens::Cancel(object);
        const Vec3 place = object->LocalPosition();
        // With a width of 40 and the direction Left, the icons rest at 0, -40 and -80. Height and
        // depth are kept.
        engine::Tweens::MoveLocal(object, {static_cast<float>(i) * iconWidth * _signal, place.y, place.z},
                                  kLayoutSeconds, _optional);
    }
    _iconCount = static_cast<int32_t>(_icons.size());
    _shouldUpdate = false;
}

void StatusEffectIconManager::ShowStatusEffectDesc(uint32_t id)
{
    if (!statusEffectDescTemplate)
        return;
    const auto row = RowOf(id);
    if (!row || row->Icon.empty())
        return;
    const Shared<engine::Texture> texture = IconOf(*row);
    const Ref<zqObjectPoolElement> element = zqObjectPoolManager::Instance()->Spawn(statusEffectDescTemplate);
    const Ref<BaseStatusEffectDesc> desc = element ? element->GetComponent<BaseStatusEffectDesc>() : nullptr;
    if (!desc)
        return;
    desc->GetObject().SetParent(descPivot ? Ref<SceneObject>{descPivot} : iconStartPivot,
                                SceneObject::Keep::LocalPlacement);
    desc->GetObject().ResetLocalTransform();
    const int32_t line = _TakeDescLine(desc);
    // The place, the side and the callbacks must all be set before FadeIn: its routine takes the
    // current position as the resting place and slides in towards it.
    desc->GetObject().SetLocalPosition(_DescLinePlace(line));
    desc->slideInSide = _signal;
    const auto fadedIn = [this, desc] { _OnDescFadedIn(desc); };
    // Both lists forget the description before it goes back to the pool. The pool may hand out the
    // same object again, and a stale entry would then match the new description.
    const auto fadedOut = [this, desc] {
        std::erase(_descs, desc);
        std::erase_if(_descLines, [&desc](const auto& entry) { return entry.first == desc; });
        GiveBack(&desc->GetObject());
    };
    desc->SetIconDesc(texture, engine::Localize(row->DescShort), IsBuff(*row), {this, fadedIn}, {this, fadedOut});
    desc->FadeIn();
}

int32_t StatusEffectIconManager::_TakeDescLine(const Ref<BaseStatusEffectDesc>& desc)
{
    // One that was hidden before it had faded out is on no line any more.
    std::erase_if(_descLines, [](const auto& entry) { return !entry.first || !entry.first->IsActive(); });
    int32_t line = 0;
    for (const auto& [shown, taken] : _descLines)
        line = std::max(line, taken + 1);
    _descLines.emplace_back(desc, line);
    return line;
}

Vec3 StatusEffectIconManager::_DescLinePlace(int32_t line) const
{
    // Also keeps the division below from meeting a zero.
    if (descLinesPerColumn <= 0)
        return static_cast<float>(line) * descLineStep;
    const int32_t row = line % descLinesPerColumn;
    const int32_t column = line / descLinesPerColumn;
    return static_cast<float>(row) * descLineStep + static_cast<float>(column) * descColumnStep;
}

/// A description that has come in pushes out every older one.
void StatusEffectIconManager::_OnDescFadedIn(const Ref<BaseStatusEffectDesc>& desc)
{
    std::erase_if(_descs, [](const Ref<BaseStatusEffectDesc>& shown) { return !shown; });
    // FadeOut cuts short the time an older description had left. It ends in the callback that
    // erases from _descs, so the loop does not walk the member directly.
    for (const Ref<BaseStatusEffectDesc>& older : engine::BorrowedList{_descs})
        older->FadeOut();
    // Added only after the loop, or the new description would be told to fade out at once.
    _descs.push_back(desc);
}

void StatusEffectIconManager::EnableStatusEffectGauge(bool enable)
{
    // The gauge decides for both: without it the seconds label is left alone too.
    if (!statusEffectGauge)
        return;
    statusEffectGauge->SetActive(enable);
    if (statusEffectRemainTime)
        statusEffectRemainTime->SetActive(enable);
}

void StatusEffectIconManager::SetStatusEffectGaugeParam(float value, float remainTime)
{
    if (!statusEffectGauge)
        return;
    statusEffectGauge->SetValue(value);
    // Rounded up, so 2.1 seconds reads 3, and 0 appears only once no time is left.
    if (statusEffectRemainTime)
        statusEffectRemainTime->SetText(std::to_string(engine::CeilToInt(remainTime)));
}
