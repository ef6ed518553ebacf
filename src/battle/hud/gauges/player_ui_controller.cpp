/*
 * Binds gauges to a player's units and hands them to the HUD when they are switched on. Gauges
 * placed on the player start in hpGaugeList; hpGauges maps a unit id to the gauge it was given.
 * RegistHpGauge copies an element into the map and leaves it in the list, while CreateHPBar moves
 * it out of the list, borrows one from the HUD's panels or loads a new one. Activation works from
 * the map alone, so a unit has to be registered before its gauge can be shown or reach the HUD.
 */
#include "battle/hud/gauges/player_ui_controller.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/emotes/emoji.h"
#include "battle/hud/gauges/battle_hp_ui_controller.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/status_effects/status_effect_icon_manager.h"
#include "battle/roster/player.h"
#include "data/assets/resource_manager.h"
#include "ui/world/followers.h"

ENGINE_REGISTER(PlayerUIController)

namespace {

ZANTO::HP_GAUGE_TYPE GaugeTypeOf(ZANTO::CharType type)
{
    return zqTypeConverter::ConvertHpGaugeType(type);
}

ZANTO::HP_GAUGE_TYPE GaugeTypeOf(BATTLE_OBJECT_TYPE type)
{
    return zqTypeConverter::ConvertHpGaugeType(type);
}

BATTLE_OBJECT_TYPE ObjectTypeOf(ZANTO::CharType type)
{
    return zqTypeConverter::ConvertUnitType(type);
}

} // namespace

void PlayerUIController::OnCreate()
{
    ownerPlayer = GetComponent<ZANTO::Player>();
    // Unit id 0 marks a gauge that no unit has claimed yet; RegistHpGauge relies on it.
    for (const auto& gauge : placedGauges)
        hpGaugeList.push_back({.unitId = 0, .hpGauge = gauge, .positionFollow = gauge->GetComponent<PositionFollow>()});
    // Player-against-player battles show the HUD's panels instead.
    if (GameManager::Instance()->battleSceneManagerHolder->IsPvpBattle()) {
        for (const auto& element : hpGaugeList)
            if (element.hpGauge)
                element.hpGauge->SetActive(false);
        hpGaugeList.clear();
    }
}

void PlayerUIController::_HandToHud(int32_t unitId, const HPGaugeElement& element, bool activate)
{
    const auto hud = GameManager::Instance()->inGameUI();
    // The HUD keeps the first record of a unit. Later activations return here, so the recorded
    // flag and local position stay those of the first hand-over.
    if (!hud || hud->IsInHpUI(unitId))
        return;
    auto set = Make<HpUISet>();
    set->activate = activate;
    set->element = element;
    if (element.hpGauge)
        set->originLocalPos = element.hpGauge->GetObject().LocalPosition();
    hud->AddHpUI(unitId, set);
}

void PlayerUIController::ActivateUIAll(bool excludeDrvier)
{
    for (const auto& [unitId, element] : hpGauges) {
        if (element.hpGauge) {
            // With excludeDrvier set, the driver's gauge is switched off rather than left as it
            // was. It is still handed to the HUD below with the activate flag on.
            const bool driver = element.hpGauge->gaugeType == ZANTO::HP_GAUGE_TYPE::DRIVER_HP_GAUGE;
            element.hpGauge->SetActive(!(excludeDrvier && driver));
        }
        _HandToHud(unitId, element, true);
    }
}

void PlayerUIController::ActivateUI(int32_t unitId, bool actibate)
{
    // An unknown unit id is ignored; nothing is created for it.
    const auto found = hpGauges.find(unitId);
    if (found == hpGauges.end())
        return;
    if (found->second.hpGauge)
        found->second.hpGauge->SetActive(actibate);
    _HandToHud(unitId, found->second, actibate);
}

void PlayerUIController::Enable()
{
    Disable();
}

void PlayerUIController::Disable()
{
    // Both collections are walked because a gauge may be in just one of them. One bound by
    // RegistHpGauge is in both and is switched off twice, to the same effect.
    for (const auto& element : hpGaugeList)
        if (element.hpGauge)
            element.hpGauge->SetActive(false);
    for (const auto& [unitId, element] : hpGauges)
        if (element.hpGauge)
            element.hpGauge->SetActive(false);
}

Ref<ZantoHPGauge> PlayerUIController::GetHpGauge(ZANTO::CharType type) const
{
    const auto gaugeType = GaugeTypeOf(type);
    // Placed gauges win over those in the map. Among several bound gauges of one kind, the lowest
    // unit id wins, since std::map iterates in key order.
    for (const auto& element : hpGaugeList)
        if (element.hpGauge && element.hpGauge->gaugeType == gaugeType)
            return element.hpGauge;
    for (const auto& [unitId, element] : hpGauges)
        if (element.hpGauge && element.hpGauge->gaugeType == gaugeType)
            return element.hpGauge;
    return nullptr;
}

Ref<PositionFollow> PlayerUIController::GetHpPosition(ZANTO::CharType type) const
{
    const auto gaugeType = GaugeTypeOf(type);
    // Searches in the same order as GetHpGauge, so both answer for the same element. The follower
    // may be null even when the gauge is found.
    for (const auto& element : hpGaugeList)
        if (element.hpGauge && element.hpGauge->gaugeType == gaugeType)
            return element.positionFollow;
    for (const auto& [unitId, element] : hpGauges)
        if (element.hpGauge && element.hpGauge->gaugeType == gaugeType)
            return element.positionFollow;
    return nullptr;
}

Ref<PositionFollow> PlayerUIController::GetHpPosition(int32_t unitId) const
{
    const auto found = hpGauges.find(unitId);
    return found == hpGauges.end() ? nullptr : Ref<PositionFollow>{found->second.positionFollow};
}

Ref<ZantoHPGauge> PlayerUIController::GetHpBar(int32_t unitID) const
{
    const auto found = hpGauges.find(unitID);
    return found == hpGauges.end() ? nullptr : Ref<ZantoHPGauge>{found->second.hpGauge};
}

Ref<ZantoHPGauge> PlayerUIController::RegistHpGauge(ZANTO::CharType type, int32_t unitId)
{
    const auto gaugeType = GaugeTypeOf(type);
    for (auto& element : hpGaugeList) {
        if (!element.hpGauge || element.hpGauge->gaugeType != gaugeType)
            continue;
        if (hpGauges.contains(element.unitId) && element.unitId != 0)
            break;
        // The element stays in the list with its new id, so a later call for the same kind can
        // tell that it is taken. The map receives a copy, made after the id is set.
        element.unitId = unitId;
        hpGauges.try_emplace(unitId, element);
        return element.hpGauge;
    }
    return CreateHPBar(unitId, ObjectTypeOf(type)).hpGauge;
}

HPGaugeElement PlayerUIController::CreateHPBar(int32_t UnitId, BATTLE_OBJECT_TYPE type, const Ref<SceneObject>& anchor,
                                               Vec3 offset)
{
    HPGaugeElement element{.unitId = UnitId};
    const auto& game = GameManager::Instance();
    // In player-against-player battles the gauges belong to the HUD's enemy panel, so nothing is
    // loaded and the anchor and offset are not used. Without a panel the unit is still registered,
    // with a null gauge.
    if (game->battleSceneManagerHolder->IsPvpBattle()) {
        const auto hud = game->inGameUI();
        const bool panel = hud && hud->hpUI && hud->hpUI->pvpHP;
        if (type == BATTLE_OBJECT_TYPE::SHOOTER) {
            if (panel)
                element.hpGauge = hud->hpUI->pvpHP->enemyHP->shooterHPGauge;
        } else if (type == BATTLE_OBJECT_TYPE::CAR) {
            if (panel)
                element.hpGauge = hud->hpUI->pvpHP->enemyHP->carHPGauge;
        } else {
            // Returns before the map is touched: other kinds of unit stay unregistered here, and
            // GetHpBar keeps returning null for them.
            return element;
        }
    } else {
        const auto gaugeType = GaugeTypeOf(type);
        const auto placed = std::ranges::find_if(hpGaugeList, [&](const HPGaugeElement& each) {
            return each.hpGauge && each.hpGauge->gaugeType == gaugeType;
        });
        if (placed != hpGaugeList.end()) {
            // Both references are copied before the erase, which invalidates the iterator. Taking
            // the element out of the list keeps the next call from handing out the same gauge.
            element.hpGauge = placed->hpGauge;
            element.positionFollow = placed->positionFollow;
            hpGaugeList.erase(placed);
        } else if (gaugeType != ZANTO::HP_GAUGE_TYPE::NONE) {
            // The asset is looked up by the name of the gauge kind, so renaming an enumerator
            // without its asset makes the load fail. The gauge is then null and is registered as
            // such.
            const auto original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
                "ui_battle", std::string{EnumName(gaugeType)}, LoadedAssetType::InGameAsset);
            if (original)
                if (const auto copy = engine::Instantiate(original))
                    element.hpGauge = copy->GetComponentInChildren<ZantoHPGauge>(true);
        }
        if (anchor && element.hpGauge) {
            // A follower already on the gauge is reused and retargeted, so the gauge does not end
            // up with two of them moving it.
            const auto follow = element.hpGauge->GetObject().GetOrAddComponent<PositionFollow>();
            follow->target = anchor;
            follow->offset = offset;
            element.positionFollow = follow;
        }
    }
    // The first entry for a unit id stays in the map; the caller gets the element built here in
    // either case.
    hpGauges.try_emplace(UnitId, element);
    return element;
}

void PlayerUIController::AddHpBar(int32_t UnitId, const Ref<ZantoHPGauge>& gauge, const Ref<PositionFollow>& follow)
{
    // Registers a gauge made elsewhere. The HUD learns of it later, when ActivateUI or
    // ActivateUIAll runs.
    hpGauges.try_emplace(UnitId, HPGaugeElement{.unitId = UnitId, .hpGauge = gauge, .positionFollow = follow});
}

void PlayerUIController::ShowEmoji(int32_t emoji_id)
{
    if (emoji)
        emoji->PlayEmoji(emoji_id);
}
