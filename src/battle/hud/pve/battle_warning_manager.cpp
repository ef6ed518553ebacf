#include "battle/hud/pve/battle_warning_manager.h"

ENGINE_REGISTER(BattleWarningManager)

// TODO(unbuilt): the warnings below their ratios.
void BattleWarningManager::Initialize(const Ref<HealthSystem>& /*shooterHealth*/,
                                      const Ref<HealthSystem>& /*carHealth*/)
{
}
