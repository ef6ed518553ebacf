#pragma once

#include "battle/units/battle_object.h"
#include "battle/units/type_converter.h"

struct cUnitBaseInfo;
class HealthSystem;
class UnitAI;
class UnitEmitter;
class ZantoCharacterAudioBase;
class ZantoHPGauge;
class zqSkillHolder;
class zqStatusEffectHolder;
namespace ZANTO {
class Player;
}

namespace ZANTO {
ENGINE_ENUM(SKILL_TARGET_TYPE, NONE, SELECTED_TARGET, PLAYER, CAR, SHOOTER, DRIVER, MAX_COUNT);
/// The kinds of unit AI, which the AI declares.
enum class UNIT_AI_TYPE : int32_t;
} // namespace ZANTO

/// A unit's tally of one battle; the guns fill it and the result reads it.
struct BattleLog {
    int32_t battle_result = 0;
    int32_t fire_count = 0;
    int32_t hit_count = 0;
    int32_t headshot_count = 0;
    int32_t bomb_hit_count = 0;
    double damage = 0;
    double car_damage = 0;
    double bomb_damage = 0;
    double bomb_car_damage = 0;

    ENGINE_RECORD(BattleLog, battle_result, fire_count, hit_count, headshot_count, bomb_hit_count, damage, car_damage,
                  bomb_damage, bomb_car_damage)
};

/// A battle object that fights: it belongs to a player, carries its record, AI, health, voice and holders, and runs
/// the unit life cycle that the player and the battle server drive. The server decides hit points and deaths.
class Unit : public BattleObject {
public:
    BattleObjectIdSet GetIDs() const override;
    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::UNIT; }

    // The life cycle, in the order the player runs it.

    virtual void SetHPGauge(const Ref<ZantoHPGauge>& gauge, bool isLocal);
    virtual void SetInfo(const Shared<cUnitBaseInfo>& info);
    /// What aimers aim at: none here.
    virtual Ref<SceneObject> GetTargetCoreTranform() { return {}; }
    virtual Ref<SceneObject> GetTargetTranform(UNIT_TRANSFORM_TYPE type) { return {}; }
    virtual void Init();
    virtual void OnReady() {}
    virtual void OnStart();
    virtual void InitBattle();
    virtual void OnStartBattle();
    virtual void OnEndBattle();
    /// The server reported the unit dead.
    virtual void Die() {}
    /// Raises DIE, then disables the unit.
    virtual void OnDie();
    virtual void Reset() {}
    virtual void Disable();
    /// Five seconds after its player's death.
    virtual void Deactivate() {}
    virtual void OnDamage(bool isBigDamage);

    const Ref<ZANTO::Player>& player() const { return OwnerPlayer; }
    /// Also gives both holders the player.
    void SetPlayer(const Ref<ZANTO::Player>& value);

    /// Takes the health component of the unit's object, adding one, and binds its hit boxes.
    void CreateHealthSystem();
    void SetAI(ZANTO::UNIT_AI_TYPE type, bool overwrite);
    void SetAI(const std::string& templateName, bool overwrite);
    /// Null for a null input.
    static std::optional<std::vector<Ref<Unit>>> FilterUnit(const std::optional<std::vector<Ref<Unit>>>& units,
                                                            ZANTO::SKILL_TARGET_TYPE type);
    /// This client drives the unit and so sends its packets.
    bool NeedSendNet() const;
    void AddInitComponent();

    BattleLog battleLog;
    Shared<cUnitBaseInfo> unitBaseInfo;
    Ref<ZANTO::Player> OwnerPlayer;
    Ref<UnitAI> AI;
    Ref<HealthSystem> health;
    Ref<ZantoCharacterAudioBase> zantoAudio;
    /// The HUD's target picking, switched off at the battle's end.
    Ref<Component> targetSelecter;
    Ref<zqSkillHolder> skillHolder;
    Ref<zqStatusEffectHolder> SEHolder;
    bool dummyUnit = false;
    Ref<UnitEmitter> emitter;

protected:
    /// The effect anchors, then the holders.
    void OnCreate() override;
    void OnDeactivate() override { CancelAllCalls(); }

private:
    void _AttachAI(const Ref<UnitAI>& ai);
    void _ResetAI();
    void _DisableUnit();

    ENGINE_COMPONENT(Unit, BattleObject)
};
