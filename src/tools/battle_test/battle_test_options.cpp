/*
 * Ties four tuning panels to one shared BattleTestOptionManager. On its first frame each panel
 * fills the boxes of its stored numbers from that store; afterwards a setter reads its own box,
 * parses the text and writes the number back. The panels keep no copy of these values, so the
 * store must exist before their first frame. Spawning a player bypasses the store and goes
 * straight to BattlePlayerManager.
 */
#include "tools/battle_test/battle_test_options.h"

#include "battle/developer/battle_test_option_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"
#include "engine/base/text.h"
#include "engine/device/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "ui/controls/drop_down_list.h"

ENGINE_REGISTER(BattleTestOption_Aim, SetMinIncrement, SetMaxIncrement, SetRecoilAngle, SetMaxRecoilRadius,
                SetMaxSpreadRadius, SetDecrement, SetDeTriggerDecrement, SetRecoilWeight, SetCameraFollowRatio,
                SetRecoilSpeed)
ENGINE_REGISTER(BattleTestOption_Ctrl, SetThrowSensitive, SetThrowFlyTime)
ENGINE_REGISTER(BattleTestOption_Enemy, SetCarMovement, SetCarSpeed, SetAI)
ENGINE_REGISTER(BattleTestOption_Env, SetTraceBullet, SetCarDist, SetTrackSpeed, SpawnPlayer)

namespace {

using Store = BattleTestOptionManager;
using Setter = void (Store::*)(float);

// Looks the instance up on each call and dereferences it without a check, so the manager has to be
// alive whenever a panel fills its boxes or stores a value.
Store& Options()
{
    return *BattleTestOptionManager::Instance();
}

void Show(engine::TextInput& input, float value)
{
    input.SetValue(Format("{0}", value));
}

/// Text that is not a number leaves the store as it was.
void Store_(const engine::TextInput& input, Setter setter)
{
    // The number reaches the setter as typed, zero and negatives included; any limit is up to the
    // setter. Getter and setter share one name in the store, and the Setter type of the parameter
    // is what makes an argument such as &Store::MinIncrement pick the overload that takes a float.
    if (const std::optional<float> value = engine::ParseNumber<float>(input.Value()))
        (Options().*setter)(*value);
}

} // namespace

void BattleTestOption_Aim::OnFirstFrame()
{
    const Store& store = Options();
    Show(*minIncrement, store.MinIncrement());
    Show(*maxIncrement, store.MaxIncrement());
    Show(*recoilAngle, store.RecoilAngle());
    Show(*maxRecoilRadius, store.MaxRecoilRadius());
    Show(*maxSpreadRadius, store.MaxSpreadRadius());
    Show(*decrement, store.Decrement());
    Show(*deTriggerDecrement, store.DeTriggerDecrement());
    Show(*recoilWeight, store.RecoilWeight());
    Show(*cameraFollowRatio, store.CameraFollowRatio());
    Show(*recoilSpeed, store.RecoilSpeed());
}

void BattleTestOption_Aim::OnFrame()
{
    // Reacts to the press, not to the key being held, so one press flips the flag once.
    if (engine::Input::WasPressed(engine::Key::Space))
        Options().stopAim = !Options().stopAim;
}

void BattleTestOption_Aim::SetMinIncrement()
{
    Store_(*minIncrement, &Store::MinIncrement);
}

void BattleTestOption_Aim::SetMaxIncrement()
{
    Store_(*maxIncrement, &Store::MaxIncrement);
}

void BattleTestOption_Aim::SetRecoilAngle()
{
    Store_(*recoilAngle, &Store::RecoilAngle);
}

void BattleTestOption_Aim::SetMaxRecoilRadius()
{
    Store_(*maxRecoilRadius, &Store::MaxRecoilRadius);
}

void BattleTestOption_Aim::SetMaxSpreadRadius()
{
    Store_(*maxSpreadRadius, &Store::MaxSpreadRadius);
}

void BattleTestOption_Aim::SetDecrement()
{
    Store_(*decrement, &Store::Decrement);
}

void BattleTestOption_Aim::SetDeTriggerDecrement()
{
    Store_(*deTriggerDecrement, &Store::DeTriggerDecrement);
}

void BattleTestOption_Aim::SetRecoilWeight()
{
    Store_(*recoilWeight, &Store::RecoilWeight);
}

void BattleTestOption_Aim::SetCameraFollowRatio()
{
    Store_(*cameraFollowRatio, &Store::CameraFollowRatio);
}

void BattleTestOption_Aim::SetRecoilSpeed()
{
    Store_(*recoilSpeed, &Store::RecoilSpeed);
}

void BattleTestOption_Ctrl::OnFirstFrame()
{
    Show(*throwSensitive, Options().throwSensitive());
    Show(*throwFlyTime, Options().throwFlyTime());
}

void BattleTestOption_Ctrl::SetThrowSensitive()
{
    Store_(*throwSensitive, &Store::throwSensitive);
}

void BattleTestOption_Ctrl::SetThrowFlyTime()
{
    Store_(*throwFlyTime, &Store::throwFlyTime);
}

void BattleTestOption_Enemy::OnFirstFrame()
{
    // The switch has no value in the store to start from, so it starts off.
    AI->SetValueSilently(false);
    Show(*carMovement, Options().carMovement());
    Show(*carSpeed, Options().carSpeed());
}

void BattleTestOption_Enemy::SetCarMovement()
{
    Store_(*carMovement, &Store::carMovement);
}

void BattleTestOption_Enemy::SetCarSpeed()
{
    Store_(*carSpeed, &Store::carSpeed);
}

void BattleTestOption_Env::OnFirstFrame()
{
    traceBullet->SetValueSilently(false);
    // Emptied first, so that the list holds the zone names alone.
    carDist->Clear();
    // MAX_COUNT is the end mark and gets no entry. The walk by number relies on the zones being
    // numbered without gaps from NONE upwards.
    for (int zone = static_cast<int>(TRACK_POSITION_ZONE::NONE);
         zone < static_cast<int>(TRACK_POSITION_ZONE::MAX_COUNT); ++zone)
        carDist->AddItem(std::string{EnumName(static_cast<TRACK_POSITION_ZONE>(zone))});
    Show(*trackSpeed, Options().trackSpeed());
}

void BattleTestOption_Env::SetTraceBullet()
{
    Options().traceBullet(traceBullet->Value());
}

void BattleTestOption_Env::SetCarDist()
{
    // The list was filled with enumerator names, so the selected text parses back to its zone;
    // text that names no zone leaves the store unchanged.
    if (const std::optional<TRACK_POSITION_ZONE> zone = ParseEnum<TRACK_POSITION_ZONE>(carDist->Selected()))
        Options().dist(*zone);
}

void BattleTestOption_Env::SetTrackSpeed()
{
    Store_(*trackSpeed, &Store::trackSpeed);
}

void BattleTestOption_Env::SpawnPlayer()
{
    const std::optional<int32_t> id = engine::ParseNumber<int32_t>(spawnId->Value());
    // Empty text, text that is not a number, zero and negative ids all end here without a spawn.
    if (!id || *id < 1)
        return;
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    // An enemy already in the battle is needed only for its team number, which the new minion
    // joins. With no enemy found, nothing is spawned.
    const auto enemy = players->GetAnyEnemyPlayer(false);
    if (!enemy)
        return;
    players->Spawn({.spawn_type = ZantoPacket::SpawnTypeEnum::Minion, .spawn_id = *id},
                   enemy->playerInfo->playerData->teamNum);
}
