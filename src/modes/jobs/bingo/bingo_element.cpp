/*
 * Draws one slot through its picture's alpha and grey tone and its own position and rotation, and
 * runs the shuffle and the blink as named routines. The status is stored apart from the preview
 * mark, so the normal look can return when blinking ends. Deactivation stops the routines but
 * leaves the blinking flag set, and the next activation starts the blink again from it.
 */
#include "modes/jobs/bingo/bingo_element.h"

#include "data/master/master_table.h"
#include "data/master/rows/jobs.h"
#include "engine/base/random.h"
#include "engine/ui/tweens.h"

ENGINE_REGISTER(BingoElement)

using ZANTO::Bingo::BingoElementStatus;
using ZANTO::Bingo::BingoExpectation;

namespace {

constexpr float kNotFoundAlpha = 0.3f;
constexpr float kFindingTurn = 50;
const engine::TweenOptions kShuffleEase{.ease = engine::Ease::easeInOutQuart, .unscaled = true};

} // namespace

void BingoElement::Init(uint32_t masterBingoID)
{
    _masterBingoID = masterBingoID;
    if (const auto card = MasterTable::Instance()->GetMasterBingoCard(masterBingoID))
        bingoSprite->SetImage(card->GetBingoIcon());
}

void BingoElement::SetStatus(Status status)
{
    _status = status;
    // Both effects are reset first, so a slot that goes from Collected to Found loses its grey and
    // one that was faded becomes opaque.
    bingoSprite->GrayScale(false);
    bingoSprite->SetAlpha(1);
    if (status == Status::Not_Found)
        bingoSprite->SetAlpha(kNotFoundAlpha);
    else if (status == Status::Collected)
        bingoSprite->GrayScale(true);
}

void BingoElement::PlayFindingAnimation()
{
    SetStatus(Status::Found);
    // Starts turned by 50 degrees about the y axis; the tween then brings it back to no rotation.
    GetObject().SetLocalRotation(engine::FromEuler({0, kFindingTurn, 0}));
    engine::Tweens::Cancel(GetObject());
    engine::Tweens::Rotate(GetObject(), {}, engine::Random::Range(0.2f, 0.6f), kShuffleEase);
}

void BingoElement::PlayShuffleAnimation(Vec3 center, uint32_t toMasterBingoID)
{
    _toMasterBingoID = toMasterBingoID;
    StartRoutine(_Shuffle(center), "Shuffle");
}

Routine BingoElement::_Shuffle(Vec3 center)
{
    const float gather = engine::Random::Range(0.2f, 0.6f);
    engine::Tweens::Cancel(GetObject());
    engine::Tweens::MoveLocal(GetObject(), center, gather, kShuffleEase);
    // Waits in real time because the tween is unscaled too; with scaled time the two would drift
    // apart whenever the game's time scale is not 1.
    co_await engine::RealSeconds(gather);

    Init(_toMasterBingoID);
    SetStatus(Status::Not_Found);
    engine::Tweens::Cancel(GetObject());
    // Local zero is the slot's home, the same place that the line gives it when it sets a row.
    engine::Tweens::MoveLocal(GetObject(), {}, engine::Random::Range(0.3f, 0.6f), kShuffleEase);
}

void BingoElement::CheckCollectable(BingoExpectation expectation)
{
    // Both marks are needed: a slot with only one of them takes no part in the preview and does
    // not blink either.
    if (!collectableCheck || !fixedCheck)
        return;
    fixedCheck->SetActive(expectation == BingoExpectation::FixedCollectable);
    collectableCheck->SetActive(expectation == BingoExpectation::RandomCollectable);
    _isBlinking = expectation == BingoExpectation::RandomCollectable;
    StopRoutine("Blink");
    if (_isBlinking) {
        // A board out of sight starts blinking when it comes into view.
        if (IsActive())
            StartRoutine(_BlinkBingo(), "Blink");
    } else {
        // A stopped blink can leave the alpha anywhere from 0 to 1, so the look of the stored
        // status is applied again.
        SetStatus(_status);
    }
}

void BingoElement::OnActivate()
{
    if (_isBlinking)
        StartRoutine(_BlinkBingo(), "Blink");
}

Routine BingoElement::_BlinkBingo()
{
    while (_isBlinking) {
        // Rises for a second and falls for a second.
        const float phase = std::fmod(engine::Time::Now(), 2.0f);
        // At time 7.5 the phase is 1.5 and the alpha 0.5. The phase comes from the clock and not
        // from the start of the blink, so blinking slots pulse in step.
        bingoSprite->SetAlpha(phase < 1 ? phase : 2 - phase);
        co_await engine::NextFrame();
    }
}
