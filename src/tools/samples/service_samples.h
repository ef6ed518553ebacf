#pragma once

#include "core/timers.h"
#include "ui/motion/value_tweens.h"

#include <deque>

namespace engine {
class Picture;
}
class PopupBase;
class SkillProjectile;

/// Tries the game's timers, tickers, tweens, chance, delayed calls, popups, background scene loads, projectiles and
/// following in a test scene.
class TestGameController : public Component {
public:
    static constexpr int kInvokes = 7;
    static constexpr float kPopupPeriod = 5;
    static constexpr float kProjectilePeriod = 3;
    /// The share of the way to the target that the lerped object goes each frame.
    static constexpr float kLerpShare = 0.02f;

    void TestInvoke();
    void Tick();
    void CallBackFirstTick(FireQueueInfo info);
    void CallBackTick(FireQueueInfo info);
    void TestPVEBattle();
    void LoadData();
    void testPopup();
    Routine CreatePopups();
    /// Every few seconds, flies the projectile from one object to the other.
    Routine _StartProjectile();
    void TestRunAI() {}
    void Destory() {}

    ZANTO::zqTicker ticker;
    float percent = 1;
    float power = 1;
    TweenVector3_Sin tween;
    std::deque<int> data;
    OptionalRef<SkillProjectile> projectile;
    OptionalRef<SceneObject> projectileFrom;
    OptionalRef<SceneObject> projectileTo;
    OptionalRef<SceneObject> lerpObject;
    OptionalRef<SceneObject> smoothObject;
    OptionalRef<SceneObject> targetObject;
    OptionalRef<PopupBase> controlledPopup;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void _Follow();
    void _OnPopupClosed(Ref<PopupBase> popup);

    ZANTO::zqTickerEx tickerEx;
    int true_ = 0;
    int false_ = 0;

    ENGINE_COMPONENT(TestGameController, Component, percent, power, projectile, projectileFrom, projectileTo,
                     lerpObject, smoothObject, targetObject)
};

/// Keeps spawning its template from the object pool at random spots, fifty a second, each back in two seconds.
class zqPoolTest : public Component {
public:
    static constexpr float kPeriod = 0.02f;
    static constexpr float kLifetime = 2;

    Ref<SceneObject> original;

private:
    void OnFirstFrame() override { StartRoutine(_Spawn()); }
    Routine _Spawn();

    ENGINE_COMPONENT(zqPoolTest, Component, original)
};

/// Puts a copy of its template down each time it is shown, one unit further along z each time.
class TestSceneObjectCreator : public Component {
public:
    OptionalRef<SceneObject> character;
    OptionalRef<SceneObject> gun;
    OptionalRef<SceneObject> original;
    Vec3 pos{};

private:
    void OnActivate() override;

    ENGINE_COMPONENT(TestSceneObjectCreator, Component, original)
};

/// Makes an empty owned-gun record, to see that one can be made outside the profile.
class TestGunLoader : public Component {
public:
    void Load();

    ENGINE_COMPONENT(TestGunLoader, Component)
};

/// Shows a picture of the current language's bundle as it is created.
class Res_local_testLoader : public Component {
public:
    OptionalRef<engine::Picture> texture;
    std::string bundleName;
    std::string assetName;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(Res_local_testLoader, Component, texture, bundleName, assetName)
};

/// Which master-data export an editor menu asked for; only the answer to "as tables?" is kept here.
struct TestMenuItem {
    static constexpr int SaveMasterCsvMenu = 1;
    static constexpr int SaveMasterByteMenu = 2;
    static constexpr char kSaveMasterCsvMenu[] = "Test/Save MasterData To Csv";
    static constexpr char kSaveMasterByteMenu[] = "Test/Save MasterData To Byte";
    static inline Global<int> SaveMasterMenuInEditor;

    static bool IsCsvSave() { return *SaveMasterMenuInEditor == SaveMasterCsvMenu; }
};
