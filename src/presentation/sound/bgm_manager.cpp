/*
 * Keeps one current music set and swaps it when another zone or map asks for different music.
 * _PlayBGM finds the table row, has _CreateSet instantiate the prefab, and hands the old set over
 * to fade out and destroy itself while the new one fades in. The volume, mute and fade calls go to
 * the current set and do nothing when there is none.
 */
#include "presentation/sound/bgm_manager.h"

#include "core/debug.h"
#include "core/option.h"
#include "data/assets/resource_manager.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"
#include "engine/audio/audio_mixer.h"
#include "presentation/sound/bgm_set.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(BGMManager)
ENGINE_REGISTER(StopBGMObject)

void BGMManager::Init()
{
    _curSet = nullptr;
    // The saved player setting wins; the option's volume is the fallback.
    baseVolume = ZantoPlayerPrefs::GetFloat("BGMVolume", Option::Instance()->bgmVolume);
}

void BGMManager::FadeOutBGM()
{
    // Forgetting the row lets the same music be started again later, since _PlayBGM ignores a
    // request for the prefab it has on record.
    _loadedBGMData = nullptr;
    if (_curSet && _curSet->IsPlaying())
        _curSet->FadeOutToDestroy();
    else if (_curSet)
        _curSet->GetObject().DestroyNow();
}

void BGMManager::SetVolume(float vol)
{
    baseVolume = vol;
    if (_curSet)
        _curSet->SetVolume(vol);
}

void BGMManager::VolumeDown(bool down)
{
    constexpr float kLowered = 0.5f;
    RefreshVolume(down ? kLowered : 1);
}

// The ratio scales the base volume without changing it: a base of 0.8 lowered by half plays at
// 0.4, and a ratio of 1 brings back 0.8.
void BGMManager::RefreshVolume(float volRatio)
{
    _volumeRatio = volRatio;
    if (_curSet)
        _curSet->SetVolume(_volumeRatio * baseVolume);
}

void BGMManager::Mute()
{
    if (_curSet)
        _curSet->Mute();
}

void BGMManager::Unmute()
{
    if (_curSet)
        _curSet->UnMute();
}

void BGMManager::FadeIn()
{
    if (_curSet && _curSet->IsPlaying())
        _curSet->FadeIn();
}

void BGMManager::FadeOut()
{
    if (_curSet && _curSet->IsPlaying())
        _curSet->FadeOut({});
}

void BGMManager::PlayEventCurve()
{
    if (_curSet)
        _curSet->PlayEvent();
}

void BGMManager::OnDestroy()
{
    if (_curSet)
        _curSet->GetObject().Destroy();
}

void BGMManager::_PlayBGM(const std::string& zoneName)
{
    const Shared<BGMTable> table = CSVManager::Instance()->bgmTable;
    const Shared<MasterData::MasterBGMlData> row = table ? table->GetBGMData(zoneName) : nullptr;
    if (!row || (_loadedBGMData && _loadedBGMData->BgmPrefabName == row->BgmPrefabName))
        return;
    // The new set is made before the old one is touched, so a failed load leaves the current music
    // playing.
    const Ref<BGMSet> set = _CreateSet(*row);
    if (!set)
        return;

    // This must come before the assignments below: it acts on the old _curSet and clears
    // _loadedBGMData.
    FadeOutBGM();
    set->Play(outputMixer);
    _curSet = set;
    _loadedBGMData = row;
}

Ref<BGMSet> BGMManager::_CreateSet(const MasterData::MasterBGMlData& row)
{
    const Ref<SceneObject> original =
        row.BgmAssetBundleName.empty()
            ? ResourceManager::Instance()->Load<SceneObject>(Format("Prefab/BGM/{0}", row.BgmPrefabName))
            : ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
                  row.BgmAssetBundleName, row.BgmPrefabName, LoadedAssetType::CommonAsset);
    if (!original)
        return {};
    const Ref<BGMSet> set = engine::Instantiate(original, GetObject())->GetComponent<BGMSet>();
    if (!set)
        Debug::LogErrorFormat("BGM SET 정보가 없습니다. {0}", row.BgmPrefabName);
    return set;
}

void StopBGMObject::OnActivate()
{
    SoundManager::Instance()->BGM->Mute();
}

void StopBGMObject::OnDeactivate()
{
    // Existing is used here, and its result checked, because the sound manager may already be gone
    // when this object is deactivated.
    if (const Ref<SoundManager> sound = SoundManager::Existing(); sound && sound->BGM)
        sound->BGM->Unmute();
}
