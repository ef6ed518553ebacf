#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}
class ShooterBase;

/// A head-shot badge, which plays its appear animation again for each new count.
class HeadShotUIObj : public Component {
public:
    void ShowCount(int32_t hitCount);

    OptionalRef<engine::Label> count;

    ENGINE_COMPONENT(HeadShotUIObj, Component, count)
};

/// The badge of one range of streak lengths, and what shows when a streak that ended on it is over.
struct HeadShotUIData {
    int32_t minHeadShotCount = 0;
    int32_t maxHeadShotCount = 0;
    OptionalRef<HeadShotUIObj> headShotUI;
    OptionalRef<SceneObject> comboComplete;

    ENGINE_RECORD(HeadShotUIData, minHeadShotCount, maxHeadShotCount, headShotUI, comboComplete)
};

/// The badge of the controlled shooter's head-shot streak, growing with it, and a combo-complete effect when the
/// streak ends. Head shots that land while the effect shows wait for it to finish.
class HeadShotCountUIController : public Component {
public:
    /// Replaces whatever the shooter's counter reported to before.
    void SetOwnerShooter(const Ref<ShooterBase>& shooter);

    float completeEffectTime = 2;
    std::vector<HeadShotUIData> UIData;

private:
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void _HitHeadShot(int32_t headShotCount);
    void _EndHeadShot();
    Routine _CompleteEffect();

    OptionalRef<ShooterBase> _OwnerShooter;
    /// The entry shown last; it stays after the streak ends.
    std::optional<size_t> _oldUI;
    bool completeEffectRender = false;
    int32_t _storeHeadCount = 0;

    ENGINE_COMPONENT(HeadShotCountUIController, Component, completeEffectTime, UIData)
};
