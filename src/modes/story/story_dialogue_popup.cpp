/*
 * Plays a StoryDialogueNode line by line. OnOpenEnter takes the node, puts the portraits off the
 * screen, chooses the background and starts the first line; _StartDialogue then shows a line's
 * portrait and balloon and sets its timer. OnNextDialogue, reached by a tap, the back key or that
 * timer, moves the node on and either starts the next line or closes the popup when there is none.
 * The node holds the position in the conversation, so what Current() gives changes with Next().
 */
#include "modes/story/story_dialogue_popup.h"

#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/story.h"
#include "data/story/story_dialogue_node.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/tweens.h"
#include "engine/ui/ui_root.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/widget_extension.h"
#include "ui/widgets.h"

#include <algorithm>

ENGINE_REGISTER(DialogueBalloon)
ENGINE_REGISTER(StoryDialoguePopup, OnNextDialogue, EventMaskUpdate)

namespace {

// In EnterType this word leaves the portraits as they are; in BackgroundTextureName it asks for
// the plain background.
constexpr char kNone[] = "NONE";
constexpr char kTalkEnd[] = "story_dialogue_talk_end";
constexpr char kBalloonClip[] = "story_dialogue_balloon";
/// Off the screen of the reference size, ready for an entrance.
constexpr float kWaitingDistance = 500;
constexpr float kEventMaskDelay = 1;
constexpr float kEnterSeconds = 0.3f;

Global<Ref<StoryDialoguePopup>> lastCreated;

void PlayIfThere(const OptionalRef<engine::Animator>& animator, const std::string& name)
{
    // Clip names can come from a line's data, so one that the animator lacks is passed over.
    if (animator && !name.empty() && animator->HasState(name))
        animator->Play(name);
}

/// Where a speaker waits on the left: on a screen wider than the reference, as far again as it reaches beyond it, so
/// that no part of a portrait shows at the edge.
Vec3 WaitingPosition()
{
    const float wider = std::max(0.0f, engine::UIRoot::ScreenSize().x - engine::UIRoot::kReferenceSize.x);
    // A screen 200 wider than the reference gives -(500 + 100) = -600; a narrower one stays at
    // -500.
    return {-(kWaitingDistance + wider / 2), 0, 0};
}

} // namespace

// The balloon.

void DialogueBalloon::SetBalloon(const MasterData::MasterDialogueData& data)
{
    // CreateDialogueBalloon compares this name with the next line's to see whether the balloon can
    // stay.
    GetObject().name = data.Balloon;
    _name->SetText(Localize(data.NameID));
    _text->SetText(Localize(data.DescriptionID));
    if (_texture && !data.BallonTextureName.empty()) {
        _texture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            data.BallonTextureName_AssetBundleName, data.BallonTextureName, LoadedAssetType::OutGameAsset));
    }
    PlayIfThere(_ani, kBalloonClip);
}

// One side.

void StoryDialoguePopup::BasicDialogueUI::SetSprite(const MasterData::MasterDialogueData& line)
{
    // A line without an illustration keeps the picture already on that side.
    if (!_illust || line.illustID.empty())
        return;
    _illust->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        line.illustID_AssetBundleName, line.illustID, LoadedAssetType::OutGameAsset));
    UIWidgetExtension::ResetAspect(*_illust, AspectSource::BasedOnHeight);
}

void StoryDialoguePopup::BasicDialogueUI::SetSpritePos(float x, float y, float z)
{
    // From where the layout puts the portrait, which the layout leaves alone.
    if (_illust)
        _illust->GetObject().SetLocalPosition({x, y, z});
}

void StoryDialoguePopup::BasicDialogueUI::PlayAnimation(const std::string& name)
{
    PlayIfThere(_animation, name);
}

void StoryDialoguePopup::BasicDialogueUI::Reset()
{
    _aniTrans->SetLocalPosition(WaitingPosition());
}

// The popup.

Ref<StoryDialoguePopup> StoryDialoguePopup::instance()
{
    return *lastCreated;
}

void StoryDialoguePopup::OnCreated()
{
    PopupBase::OnCreated();
    *lastCreated = Ref<StoryDialoguePopup>{*this};
}

void StoryDialoguePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    _isChangingDes = false;
    // Data of another type counts as no node, which is logged and closes the popup.
    _node = data.TryGet<Shared<StoryDialogueNode>>() ? *data.TryGet<Shared<StoryDialogueNode>>() : nullptr;
    if (!_node) {
        Debug::LogError("Dialogue정보가 없습니다");
        Close();
        return;
    }
    _duration = _node->IsAutoFinish() ? _node->Duration() : 0;
    // The sides go off the screen before the first line, as _Refreshillust slides in only a side
    // that isn't already in place.
    _Reset();
    const Line first = _node->Current();
    if (!first) {
        // Nothing to say: nothing would ever close it.
        Close();
        return;
    }
    Opened = true;
    if (_tapHint)
        _tapHint->SetActive(!_node->IsAutoFinish());
    if (_node->IsAutoFinish()) {
        _spirteBackground->SetActive(false);
        _textureBackground->GetObject().SetActive(false);
    } else if (first->BackgroundTextureName.empty() || first->BackgroundTextureName == kNone) {
        _spirteBackground->SetActive(true);
        _textureBackground->GetObject().SetActive(false);
    } else {
        _spirteBackground->SetActive(false);
        _textureBackground->GetObject().SetActive(true);
        _textureBackground->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            first->BallonTextureName_AssetBundleName, first->BackgroundTextureName, LoadedAssetType::OutGameAsset));
        UIWidgetExtension::ResetAspect(*_textureBackground, AspectSource::BasedOnHeight);
    }
    _StartDialogue(first);
    // The masks are worked out a second after opening, from the backgrounds active at that moment.
    CallAfter(kEventMaskDelay, &StoryDialoguePopup::EventMaskUpdate);
}

void StoryDialoguePopup::EventMaskUpdate()
{
    const bool tutorial = TutorialManager::Instance()->isPlaying();
    // The backgrounds are what the player taps: the tap area answers above a tutorial's dimmed screen whenever one
    // of them shows. A conversation that moves on by itself shows neither and stays out of the player's reach.
    const bool tappable = _spirteBackground->IsActiveSelf() || _textureBackground->GetObject().IsActiveSelf();
    TutorialActions::ChangeEventMask(_tapArea, tutorial && tappable);
    TutorialActions::ChangeEventMask(_spirteBackground, tutorial);
    TutorialActions::ChangeEventMask(Ref<SceneObject>{_textureBackground->GetObject()}, tutorial);
}

void StoryDialoguePopup::_Reset()
{
    for (BasicDialogueUI& side : _characterUI)
        side.Reset();
    // The second speaker stands on the right: off the screen is beyond the right edge, or an earlier conversation's
    // speaker there would stand in the middle of this one.
    if (_characterUI.size() > 1)
        _characterUI[1]._aniTrans->SetLocalPosition(-WaitingPosition());
}

void StoryDialoguePopup::_StartDialogue(const Line& line)
{
    if (!line)
        return;
    _Refreshillust(*line);
    _RefreshBalloon(*line);
    _WaitDuration();
}

StoryDialoguePopup::BasicDialogueUI& StoryDialoguePopup::_GetillustUI(const MasterData::MasterDialogueData& line)
{
    // at() throws if the layout lists a single side and a line asks for the reversed one.
    return _characterUI.at(line.isReverse() ? 1 : 0);
}

void StoryDialoguePopup::_Refreshillust(const MasterData::MasterDialogueData& line)
{
    if (line.EnterType == kNone)
        return;
    BasicDialogueUI& side = _GetillustUI(line);
    side.SetSprite(line);
    // The right side is mirrored by negating the whole vector: (40, 0, 0) becomes (-40, 0, 0).
    const Vec3 at = line.speakerPos() * (line.isReverse() ? -1.0f : 1.0f);
    side.SetSpritePos(at.x, at.y, at.z);
    side.PlayAnimation(line.EnterType);
    // The speaker comes in from the side whatever its clip animates.
    if (side._aniTrans->LocalPosition() != Vec3{})
        engine::Tweens::MoveLocal(side._aniTrans, Vec3{}, kEnterSeconds, {.ease = engine::Ease::easeOutQuad});
}

void StoryDialoguePopup::_RefreshBalloon(const MasterData::MasterDialogueData& line)
{
    // The result is stored even when empty, because the call may have destroyed the balloon held
    // before.
    _balloon = CreateDialogueBalloon(line);
    if (!_balloon)
        return;
    _balloon->SetBalloon(line);
    // The balloon's panel goes one above the popup's, whose depth is read anew for each balloon
    // shown.
    _balloonPanel->SetDepth(_popupPanel->Depth() + 1);
}

Ref<DialogueBalloon> StoryDialoguePopup::CreateDialogueBalloon(const MasterData::MasterDialogueData& line)
{
    // Lines in a row with the same balloon reuse the object, which SetBalloon then refills;
    // another name replaces it, and an empty one leaves none.
    if (_balloon && _balloon->GetObject().name == line.Balloon)
        return _balloon;
    if (_balloon)
        _balloon->GetObject().Destroy();
    if (line.Balloon.empty())
        return nullptr;
    const Ref<SceneObject> original = ResourceManager::Instance()->TryLoadAssetFromAssetBundle<SceneObject>(
        line.Balloon_AssetBundleName, line.Balloon, LoadedAssetType::OutGameAsset);
    if (!original)
        return nullptr;
    const Ref<SceneObject> copy = engine::Instantiate(original, _balloonParent);
    copy->SetLocalScale(Vec3{1});
    copy->SetLocalPosition({});
    return copy->GetComponent<DialogueBalloon>();
}

void StoryDialoguePopup::_WaitDuration()
{
    // Each line of an automatic conversation sets its own timer, and a duration of 0 sets none.
    if (_node && _node->IsAutoFinish() && _node->Duration() > 0)
        CallAfter(_node->Duration(), &StoryDialoguePopup::OnNextDialogue);
}

void StoryDialoguePopup::OnEventCustomBackBtn()
{
    PopupBase::OnEventCustomBackBtn();
    OnNextDialogue();
}

void StoryDialoguePopup::OnNextDialogue()
{
    // A timer or a tap may arrive while a line is being changed, after the last line or during
    // closing; it is dropped then.
    if (_isChangingDes || !_node || !_node->Current() || IsClosing)
        return;
    _isChangingDes = true;
    // Taken before Next(), since afterwards the node no longer gives the line whose speaker must
    // stop talking.
    const Line previous = _node->Current();
    _node->Next();
    if (_audioSource)
        _audioSource->Stop();
    const Line line = _node->Current();
    if (!line) {
        _isChangingDes = false;
        Close();
        return;
    }
    // The last speaker's closing clip plays only if the new line brings in a portrait; with NONE
    // the sides stay untouched.
    if (line->EnterType != kNone)
        _GetillustUI(*previous).PlayAnimation(kTalkEnd);
    _StartDialogue(line);
    _isChangingDes = false;
}
