/*
 * Hooks one handler to the damage reports of shooter and car, and on each report switches on the
 * warnings that match its kind and ratio.
 */
#include "battle/hud/pve/battle_warning_manager.h"

#include "battle/units/health_system.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(BattleWarningManager)

void BattleWarningManager::Initialize(const Ref<HealthSystem>& shooterHealth, const Ref<HealthSystem>& carHealth)
{
    for (const auto& health : {shooterHealth, carHealth})
        if (health)
            health->onDamageCallback = {this, &BattleWarningManager::OnDamage};
}

void BattleWarningManager::OnDamage(BATTLE_OBJECT_TYPE type, float hpRatio)
{
    // A report dropped here does not use up a `playOnce` warning.
    if (!IsActive())
        return;
    for (BattleWarningElement& warning : warningMessageList) {
        if (warning.targetType != type || (warning.playOnce && warning.used))
            continue;
        // The threshold itself does not warn: with 0.3, a ratio of 0.3 is skipped and 0.29 shows.
        if (warning.hpRatio > 0 && hpRatio >= warning.hpRatio)
            continue;
        if (warning.target) {
            if (!warning.localKey.empty())
                if (const auto label = warning.target->GetComponentInChildren<engine::Label>(true))
                    label->SetKey(warning.localKey);
            warning.target->SetActive(true);
        }
        warning.used = true;
    }
}
