#pragma once

#include "core/prelude.h"
#include "core/zones.h"

namespace engine {
class MixerGroup;
}
namespace MasterData {
struct MasterBGMlData;
}
class BGMSet;

/// Plays the music of a zone or a map, cross-fading from the last. Reach it as `SoundManager::Instance()->BGM`.
class BGMManager : public Component {
public:
    void Init();

    /// Where there is no such music, or it is playing already, the current music goes on.
    void PlayBGM(GAME_ZONE_TYPE zone) { _PlayBGM(EnumName(zone)); }
    void PlayMapBGM(const std::string& mapName) { _PlayBGM(mapName); }
    /// Ends the current music.
    void FadeOutBGM();

    void SetVolume(float vol);
    /// Lowers the music to half, or raises it again.
    void VolumeDown(bool down);

    // These belong to the music that is playing, and end with it.
    void Mute();
    void Unmute();
    void FadeIn();
    void FadeOut();
    void PlayEventCurve();

private:
    void RefreshVolume(float volRatio);
    void OnCreate() override { Init(); }
    void OnDestroy() override;

    void _PlayBGM(const std::string& zoneName);
    Ref<BGMSet> _CreateSet(const MasterData::MasterBGMlData& row);

    OptionalRef<engine::MixerGroup> outputMixer;
    Ref<BGMSet> _curSet;
    Shared<MasterData::MasterBGMlData> _loadedBGMData;
    float baseVolume = 1;
    float _volumeRatio = 1;

    ENGINE_COMPONENT(BGMManager, Component, outputMixer)
};

/// Mutes the music while its object is active.
class StopBGMObject : public Component {
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(StopBGMObject, Component)
};
