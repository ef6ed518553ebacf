#pragma once

#include "ui/widgets.h"

namespace ZANTO::Bingo {
ENGINE_ENUM(LineStatus, Playing = 1, Collected = 2);
ENGINE_ENUM(BingoElementStatus, Not_Found, Found, Collected);
ENGINE_ENUM(BingoExpectation, None, RandomCollectable, FixedCollectable);
ENGINE_ENUM(BingoReward, Not_Collect, Collected);
} // namespace ZANTO::Bingo

/// One card slot of the bingo board: the card it asks for, whether it has been found, and the marks that say a job
/// might fill it.
class BingoElement : public Component {
public:
    using Status = ZANTO::Bingo::BingoElementStatus;

    /// Shows that card. An id without a row leaves the picture as it was.
    void Init(uint32_t masterBingoID);
    Status GetStatus() const { return _status; }
    void SetStatus(Status status);

    void PlayFindingAnimation();
    /// Gathers at `center` (the local position that puts it there), turns into `toMasterBingoID` and goes back.
    void PlayShuffleAnimation(Vec3 center, uint32_t toMasterBingoID);
    void CheckCollectable(ZANTO::Bingo::BingoExpectation expectation);

protected:
    void OnActivate() override;
    void OnDeactivate() override { StopAllRoutines(); }

    Ref<Sprite> bingoSprite;
    OptionalRef<SceneObject> collectableCheck;
    OptionalRef<SceneObject> fixedCheck;

private:
    Routine _Shuffle(Vec3 center);
    Routine _BlinkBingo();

    uint32_t _masterBingoID = 0;
    uint32_t _toMasterBingoID = 0;
    Status _status = Status::Not_Found;
    bool _isBlinking = false;

    ENGINE_COMPONENT(BingoElement, Component, bingoSprite, collectableCheck, fixedCheck)
};
