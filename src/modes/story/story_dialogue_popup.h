#pragma once

#include "ui/popup_base.h"

namespace MasterData {
struct MasterDialogueData;
}
namespace engine {
class Animator;
class AudioSource;
class Label;
class Panel;
class Picture;
class Sprite;
} // namespace engine

class StoryDialogueNode;

/// A speech balloon: the speaker's name and line, on a picture of its own.
class DialogueBalloon : public Component {
public:
    void SetBalloon(const MasterData::MasterDialogueData& data);

private:
    Ref<engine::Label> _name;
    Ref<engine::Label> _text;
    OptionalRef<engine::Picture> _texture;
    OptionalRef<engine::Animator> _ani;

    ENGINE_COMPONENT(DialogueBalloon, Component, _name, _text, _texture, _ani)
};

/// A conversation over the present screen, a line at a time: the speaker's portrait on one of two sides and a
/// balloon with the name and the words. A tap or the back key moves on; an automatic one moves on by itself. It
/// closes after the last line.
class StoryDialoguePopup : public PopupBase {
public:
    /// One side's portrait, and the object that its entrance moves.
    struct BasicDialogueUI {
        OptionalRef<engine::Picture> _illust;
        OptionalRef<engine::Animator> _animation;
        Ref<SceneObject> _aniTrans;

        void SetSprite(const MasterData::MasterDialogueData& line);
        void SetSpritePos(float x, float y, float z);
        void PlayAnimation(const std::string& name);
        void Reset();

        ENGINE_RECORD(BasicDialogueUI, _illust, _animation, _aniTrans)
    };

    /// The one created last.
    static Ref<StoryDialoguePopup> instance();

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnEventCustomBackBtn() override;
    void OnNextDialogue();
    void EventMaskUpdate();

private:
    using Line = Shared<MasterData::MasterDialogueData>;

    void OnCreated() override;
    void _Reset();
    void _StartDialogue(const Line& line);
    void _Refreshillust(const MasterData::MasterDialogueData& line);
    void _RefreshBalloon(const MasterData::MasterDialogueData& line);
    void _WaitDuration();
    BasicDialogueUI& _GetillustUI(const MasterData::MasterDialogueData& line);
    Ref<DialogueBalloon> CreateDialogueBalloon(const MasterData::MasterDialogueData& line);

    std::vector<BasicDialogueUI> _characterUI;
    Ref<SceneObject> _balloonParent;
    /// Where a tap moves the conversation on; it holds the backgrounds.
    Ref<SceneObject> _tapArea;
    Ref<engine::Panel> _popupPanel;
    Ref<engine::Panel> _balloonPanel;
    Ref<SceneObject> _spirteBackground;
    Ref<engine::Picture> _textureBackground;
    OptionalRef<engine::AudioSource> _audioSource;
    /// The word that a tap moves on, which a conversation that moves on by itself does not show.
    OptionalRef<SceneObject> _tapHint;

    Shared<StoryDialogueNode> _node;
    Ref<DialogueBalloon> _balloon;
    float _duration = 0;
    bool _isChangingDes = false;

    ENGINE_COMPONENT(StoryDialoguePopup, PopupBase, _characterUI, _balloonParent, _tapArea, _popupPanel, _balloonPanel,
                     _spirteBackground, _textureBackground, _audioSource, _tapHint)
};
