/*
 * Swaps the music while the credits show and prints the version text.
 */
#include "lobby/shell/widgets/credit.h"

#include "core/zq_scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "lobby/shop/coupon_panel.h"
#include "net/web/build_manager.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(Credit, CallCloseCredit)
ENGINE_REGISTER(VersionInfo)

void Credit::CallCloseCredit()
{
    if (const Ref<CouponPanel> coupons = engine::World::FindComponent<CouponPanel>())
        coupons->ActiveMakers(false);
}

void Credit::OnActivate()
{
    // Remembered before the credits' music starts, so that OnDeactivate can return to that zone's
    // music.
    prevZone = zqSceneManager::Instance()->prevZone;
    SoundManager::Instance()->BGM->PlayBGM(GAME_ZONE_TYPE::Credit);
}

void Credit::OnDeactivate()
{
    // Takes the sound manager only if there still is one, as it may be gone when the game shuts
    // down.
    if (const Ref<SoundManager> sound = SoundManager::Existing())
        sound->BGM->PlayBGM(prevZone);
}

std::string VersionInfo::Describe(BuildType build, const std::string& version)
{
    // Live with "1.2.3" gives "Version : 1.2.3"; other builds get a line with the build type above
    // it.
    if (build == BuildType::Live)
        return Format("Version : {0}", version);
    return Format("Build Type : {0}\n Version : {1}", build, version);
}

void VersionInfo::OnActivate()
{
    labelVersion->SetText(Describe(BuildManager::Instance()->ZantoBuildType(), Settings::Current().version));
}
