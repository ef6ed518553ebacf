#pragma once

#include "core/timers.h"

#include <deque>

class PopupBase;

/// Tries the game's timers, tickers, chance, delayed calls, popups and background scene loads in a test scene.
class TestGameController : public Component {
public:
    static constexpr int kInvokes = 7;
    static constexpr float kPopupPeriod = 5;

    void TestInvoke();
    void Tick();
    void CallBackFirstTick(FireQueueInfo info);
    void CallBackTick(FireQueueInfo info);
    void TestPVEBattle();
    void LoadData();
    void testPopup();
    Routine CreatePopups();
    void TestRunAI() {}
    void Destory() {}

    ZANTO::zqTicker ticker;
    ZANTO::zqTickerEx tickerEx;
    float percent = 1;
    float power = 1;
    std::deque<int> data;
    int true_ = 0;
    int false_ = 0;
    OptionalRef<PopupBase> controlledPopup;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void _OnPopupClosed(Ref<PopupBase> popup);

    ENGINE_COMPONENT(TestGameController, Component, percent, power)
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

/// Which master-data export an editor menu asked for; only the answer to "as tables?" is kept here.
struct TestMenuItem {
    static constexpr int SaveMasterCsvMenu = 1;
    static constexpr int SaveMasterByteMenu = 2;
    static constexpr char kSaveMasterCsvMenu[] = "Test/Save MasterData To Csv";
    static constexpr char kSaveMasterByteMenu[] = "Test/Save MasterData To Byte";
    static inline Global<int> SaveMasterMenuInEditor;

    static bool IsCsvSave() { return *SaveMasterMenuInEditor == SaveMasterCsvMenu; }
};
