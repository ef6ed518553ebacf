/*
 * Turns the names and selectors that graph actions carry into battle objects: a variable name
 * leads to an object, that to its player, and the player to an anchor on gun, shooter or car. A
 * missing link gives an empty reference, which the next step accepts, so callers need to test only
 * the last result. Nothing is kept between calls.
 */
#include "cutscenes/cut_scene_action_support.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"

namespace CutSceneSupport {

Ref<SceneObject> ObjectIn(const engine::GraphAction& action, const std::string& variable)
{
    const Ref<engine::GraphVariable> found = action.Graph().FindVariable(variable);
    if (!found)
        return {};
    // A variable that holds some other type gives null here, and so the same empty result as a
    // missing one.
    const Ref<SceneObject>* object = found->Get().TryGet<Ref<SceneObject>>();
    return object ? *object : Ref<SceneObject>{};
}

Ref<ZANTO::Player> PlayerIn(const engine::GraphAction& action, const std::string& variable)
{
    const Ref<SceneObject> object = ObjectIn(action, variable);
    return object ? object->GetComponent<ZANTO::Player>() : nullptr;
}

void Store(const engine::GraphAction& action, const std::string& variable, const Ref<SceneObject>& object)
{
    action.Graph().Set(variable, object);
}

Ref<ZANTO::Player> Pick(ZANTO::BATTLE_END_TYPE selector, const Ref<ZANTO::Player>& winner,
                        const Ref<ZANTO::Player>& loser)
{
    switch (selector) {
    case ZANTO::BATTLE_END_TYPE::LOSE: return loser;
    case ZANTO::BATTLE_END_TYPE::WIN: return winner;
    default: return {};
    }
}

Ref<SceneObject> AnchorOf(const Ref<ZANTO::Player>& player, BATTLE_EFFECT_POSITION_TYPE type)
{
    if (!player)
        return {};
    // Integer division drops the last two digits: 215 gives 2, the shooter. Below 100 or from 400
    // up no branch matches and holder stays empty.
    const int kind = static_cast<int>(type) / 100;
    const Ref<ShooterBase> shooter = player->GetMainShooter();
    Ref<BattleObject> holder;
    if (kind == 1 && shooter)
        holder = shooter->selectedGun();
    else if (kind == 2)
        holder = shooter;
    else if (kind == 3)
        holder = player->GetCar();
    if (!holder || !holder->effectManager)
        return {};
    // The list may be empty, and front() on an empty vector is undefined, hence the test.
    const std::vector<Ref<SceneObject>> anchors = holder->effectManager->GetPos(type);
    return anchors.empty() ? Ref<SceneObject>{} : anchors.front();
}

void SwitchToCinematic(InGameCameraManager& cameras)
{
    if (cameras.GetNowCameraType() != CAMERA_TYPE::CINEMA)
        cameras.ChangeCameraToCinematicCamera(nullptr, 0);
}

} // namespace CutSceneSupport
