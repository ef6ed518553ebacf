/*
 * A mixed bench for timers, tweens, following, popups, pooling, instantiating and asset loading.
 * The game controller queues delayed calls on its first frame, steps its tickers and tween every
 * frame, and offers further tests as methods registered by name, some of them endless routines.
 * The pool, creator and loader components are independent of it and fetch what they need from the
 * shared managers. Optional references are checked where they are used, so a scene may leave them
 * unset.
 */
#include "tools/samples/service_samples.h"

#include "battle/skills/steps/skill_projectile.h"
#include "core/math_util.h"
#include "core/object_pool.h"
#include "data/assets/resource_manager.h"
#include "engine/anim/smoothing.h"
#include "engine/base/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/sprite.h"
#include "net/web/records/gun_records.h"
#include "tools/samples/popup_samples.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(TestGameController, TestInvoke, Tick, TestPVEBattle, LoadData, testPopup, CreatePopups,
                _StartProjectile, TestRunAI, Destory)
ENGINE_REGISTER(zqPoolTest)
ENGINE_REGISTER(TestSceneObjectCreator)
ENGINE_REGISTER(TestGunLoader, Load)
ENGINE_REGISTER(Res_local_testLoader)

void TestGameController::OnFirstFrame()
{
    for (int k = 1; k <= kInvokes; ++k) {
        // Call k is delayed by k and the number k is queued with it, so call 1 logs 1, call 2 logs
        // 2, and so on, as long as nothing else takes from the queue.
        CallAfter(static_cast<float>(k), &TestGameController::TestInvoke);
        data.push_back(k);
    }
}

void TestGameController::TestInvoke()
{
    // TestInvoke is also registered by name, so an extra call can find the queue already drained.
    if (data.empty())
        return;
    Debug::Log(Format("called invoke {0}", data.front()));
    data.pop_front();
}

void TestGameController::OnFrame()
{
    const float dt = engine::Time::Delta();
    ticker.Update(dt);
    tickerEx.Update(dt);
    // Each read steps the tween, so the three coordinates come from three steps.
    const float x = tween.GetValue().x;
    const float y = tween.GetValue().y;
    const float z = tween.GetValue().z;
    Debug::Log(Format("Tween X:{0} Y:{1} Z:{2}", x, y, z));
    _Follow();
}

void TestGameController::_Follow()
{
    if (!targetObject)
        return;
    const Vec3 target = targetObject->Position();
    if (smoothObject) {
        Vec3 velocity{};
        smoothObject->SetPosition(
            engine::SmoothDamp(smoothObject->Position(), target, velocity, 0, engine::Time::Delta()));
    }
    // Covers a fixed share of the remaining distance per frame, so it slows as it gets near, and
    // its pace depends on the frame rate.
    if (lerpObject)
        lerpObject->SetPosition(glm::mix(lerpObject->Position(), target, kLerpShare));
}

void TestGameController::Tick()
{
    if (MathUtil::GetTrueTrialProbability(percent, power))
        ++true_;
    else
        ++false_;
    // The last figure divides the failed trials by all trials; one counter was just raised, so the
    // sum is not zero here.
    Debug::Log(Format("{0}/{1} : {2}", true_, false_, false_ / (false_ + true_)));
}

void TestGameController::CallBackFirstTick(FireQueueInfo info)
{
    Debug::Log(Format("Time : {0} Type : First", info.time));
}

void TestGameController::CallBackTick(FireQueueInfo info)
{
    Debug::Log(Format("Time : {0} Type : Tick", info.time));
}

void TestGameController::TestPVEBattle()
{
    // `power`, which Tick passes to the trial, serves here as the delay.
    CallAfter(power, &TestGameController::LoadData);
}

void TestGameController::LoadData()
{
    // Additive loading keeps the present scene open beside the new one.
    engine::Scenes::LoadInBackground("Bootstrap", engine::LoadMode::Additive);
}

void TestGameController::testPopup()
{
    for (int i = 0; i < 5; ++i) {
        // The third of the five popups is the one whose closing is tracked. Its data is a bool,
        // not a TestPopupData, so TestPopup ignores it and leaves its label alone.
        if (i == 2)
            PopupManager::Open<TestPopup>(false, {}, {this, &TestGameController::_OnPopupClosed});
        else
            PopupManager::Open<TestPopup>();
    }
    // Each call to testPopup starts another endless routine on top of those already running.
    StartRoutine(CreatePopups());
}

void TestGameController::_OnPopupClosed(Ref<PopupBase> popup)
{
    controlledPopup = popup;
}

Routine TestGameController::CreatePopups()
{
    for (;;) {
        co_await engine::Seconds(kPopupPeriod);
        PopupManager::Open<TestPopup>();
    }
}

Routine TestGameController::_StartProjectile()
{
    for (;;) {
        co_await engine::Seconds(kProjectilePeriod);
        // Checked anew after every wait, so the routine carries on without firing while a
        // reference is unset and resumes once all three are there.
        if (projectile && projectileFrom && projectileTo)
            projectile->Fire(projectileFrom, projectileFrom->Position(), projectileTo, projectileTo->Position());
    }
}

Routine zqPoolTest::_Spawn()
{
    for (;;) {
        co_await engine::Seconds(kPeriod);
        const Ref<zqObjectPoolElement> element = zqObjectPoolManager::Instance()->Spawn(original);
        // The loop goes back to its wait, so a failed spawn is tried again one period later.
        if (!element)
            continue;
        const int x = engine::Random::Range(-10, 10);
        const int z = engine::Random::Range(-10, 10);
        element->GetObject().SetPosition({static_cast<float>(x), 0, static_cast<float>(z)});
        // The return is arranged at once, so the routine need not remember the element and can go
        // on to spawn the next.
        element->Despawn(kLifetime);
    }
}

void TestSceneObjectCreator::OnActivate()
{
    // Only the first successful activation loads the assets; later ones copy the character already
    // built.
    if (!original) {
        const Ref<ResourceManager> resources = ResourceManager::Instance();
        const auto body = resources->LoadAssetFromAssetBundle<SceneObject>("character_roberto", "Roberto",
                                                                           LoadedAssetType::InGameAsset);
        const auto arm =
            resources->LoadAssetFromAssetBundle<SceneObject>("gun", "CC_n_shotgun_1", LoadedAssetType::InGameAsset);
        // Leaves `original` unset when either asset fails to load, so the next activation tries
        // again.
        if (!body || !arm)
            return;
        character = engine::Instantiate(body);
        // The gun is made a child of the character, so copying the character brings the gun along.
        gun = engine::Instantiate(arm, Ref<SceneObject>{character});
        original = character;
    }
    // The first activation therefore leaves two characters, the assembled one and this copy.
    engine::Instantiate(Ref<SceneObject>{original})->SetPosition(pos);
    // Each copy stands one unit further along z than the last instead of on top of it.
    pos.z += 1;
}

void TestGunLoader::Load()
{
    [[maybe_unused]] const Shared<MasterData::WAS_GunInfo> gun = Make<MasterData::WAS_GunInfo>();
}

void Res_local_testLoader::OnCreate()
{
    const auto picture = ResourceManager::Instance()->LoadAssetFromLocalizationAssetBundle<engine::Texture>(
        bundleName, assetName, LoadedAssetType::CommonAsset);
    // The picture is loaded even when there is no `texture` to show it.
    if (texture)
        texture->SetTexture(picture);
}
