/*
 * Films a box model on a separate stage and shows the result in a picture of the interface. Each
 * maker detaches its stage once, at creation, and borrows a render texture only while it is
 * active. `CreateGachaBox` swaps the model and records its kind, which the guarantee panel depends
 * on, so it comes before the calls that add name, league and guarantee.
 */
#include "lobby/shop/gacha/gacha_box.h"

#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "lobby/shop/gacha/box_guarantee.h"
#include "ui/render_target_pool.h"

ENGINE_REGISTER(GachaBox, PlayAppear, PlayBoxOpen, PlayReopen, PlayAppearSkip, PlayDisappear, PlayBoxIdle,
                StopAnimation)
ENGINE_REGISTER(GachaBoxMaker)
ENGINE_REGISTER(GachaBoxMakerTemplate)

namespace {

/// Where the stages stand: far below the hideout, one slot per maker.
constexpr Vec3 kFirstStage{0, -500, 0};
// Only counts up, so the slot of a destroyed maker is not used again.
Global<int> stagesMade;

} // namespace

void GachaBox::_Fire(std::string_view trigger)
{
    animator->SetTrigger(trigger);
}

void GachaBoxMaker::OnCreate()
{
    // The stage leaves the layout, so that the interface neither moves nor scales it, and it lasts as long as this
    // maker does, whatever scene is loaded meanwhile.
    stage->SetParent(nullptr, SceneObject::Keep::LocalPlacement);
    stage->KeepAcrossScenes();
    // Set after the stage has left its parent. The first maker stands at x = 0, the third at 2 *
    // 40 = 80.
    stage->SetPosition(kFirstStage + Vec3{kStageSpacing * static_cast<float>((*stagesMade)++), 0, 0});
    ShowBoxNameEnable(false);
    if (leagueNameLabel)
        leagueNameLabel->GetObject().SetActive(false);
}

void GachaBoxMaker::OnActivate()
{
    stage->SetActive(true);
    if (!_view)
        _view = RenderTargetPool::GetRenderTexture();
    boxCamera->targetTexture = _view->renderTexture;
    boxView->SetTexture(_view->renderTexture);
}

void GachaBoxMaker::OnDeactivate()
{
    stage->SetActive(false);
    // The camera lets go of the texture before it returns to the pool, where another user may take
    // it. Emptying `_view` makes the next activation borrow a new one.
    boxCamera->targetTexture = nullptr;
    if (_view)
        RenderTargetPool::RestoreRenderTexture(std::exchange(_view, {}));
}

void GachaBoxMaker::OnDestroy()
{
    // The stage is no longer a child of this maker and outlives scene changes, so it has to be
    // destroyed here.
    if (stage)
        stage->Destroy();
}

const std::vector<Ref<GachaBox>>* GachaBoxMaker::_ModelsOf(DefsBox::BoxType boxType) const
{
    using enum DefsBox::BoxType;
    switch (boxType) {
    case StoryBox: return &storyBoxes;
    case PvpBox: return &pvpBoxes;
    case SponsorBox: return &sponsorBoxes;
    case StarBox: return &starBoxes;
    case GunBox: return &gunBoxes;
    case MemberBox: return &memberBoxes;
    default: return nullptr;
    }
}

void GachaBoxMaker::CreateGachaBox(DefsBox::BoxType boxType, uint32_t boxIdx)
{
    if (loadedBox)
        loadedBox->GetObject().DestroyNow();
    // Cleared before the early returns below, so a kind or index without a model leaves
    // `LoadedBox` empty. `_boxType` still takes the requested kind.
    loadedBox = nullptr;
    _boxType = boxType;
    ShowBoxNameEnable(false);

    const std::vector<Ref<GachaBox>>* models = _ModelsOf(boxType);
    if (!models)
        return;
    if (boxIdx >= models->size()) {
        Debug::LogErrorFormat("GachaBoxMaker - no model {1} of {0} boxes", EnumName(boxType), boxIdx);
        return;
    }
    loadedBox = engine::Instantiate((*models)[boxIdx], boxPivot);
    loadedBox->GetObject().ResetLocalTransform();
    loadedBox->GetObject().SetLayerOfAll(stage->layer);
}

void GachaBoxMaker::ShowBoxNameEnable(bool enable, std::string name)
{
    if (!boxNameObject)
        return;
    boxNameObject->SetActive(enable);
    if (!enable)
        return;
    if (boxNameLabel)
        boxNameLabel->SetText(std::move(name));
    // Showing a name hides the league, so `SetLeagueInfo` has to be called afterwards.
    if (leagueNameLabel)
        leagueNameLabel->GetObject().SetActive(false);
}

void GachaBoxMaker::ShowGuaranteeEnable(bool enable, uint32_t epicCount, uint32_t rareCount)
{
    if (!enable || _boxType != DefsBox::BoxType::PvpBox || !guaranteeTemplate)
        return;
    if (const Ref<BoxGuarantee> guarantee = guaranteeTemplate->Instance())
        guarantee->UpdateGuaranteeInfo(epicCount, rareCount);
}

void GachaBoxMaker::SetLeagueInfo(uint32_t leagueID)
{
    if (!leagueNameLabel)
        return;
    const auto league = MasterTable::Instance()->GetMasterLeagueInfo(leagueID);
    leagueNameLabel->GetObject().SetActive(true);
    // An unknown league gives an empty text instead of leaving the former name.
    leagueNameLabel->SetText(league ? league->LocalLeagueName() : std::string{});
}
