#pragma once

#include "ui/grid_base.h"

namespace engine {
class Button;
class Picture;
class Sprite;
} // namespace engine
namespace MasterData {
struct MasterEmoji;
}
namespace ZANTO {
class Player;
}

/// A player's emote bubble. The place of an emote in its list is the index that both clients send and show.
class Emoji : public Component {
public:
    void Init(const Ref<ZANTO::Player>& player, const std::vector<Shared<MasterData::MasterEmoji>>& rows);
    /// Nothing while emotes are off in the options or the bubble is put away; an index outside the list is logged.
    void PlayEmoji(int32_t emojiID);
    /// The bubble stands on the battle HUD and goes with it: put away, it takes down the emote it shows and shows none
    /// that arrives until it is brought back, so that none is left over the end of the battle or its result.
    void Show(bool show);

    float timeDuration = 2;

    /// Empty where a row's emote did not load.
    const std::vector<OptionalRef<SceneObject>>& emojiList() const { return _emojiList; }

private:
    Routine _Show(Ref<SceneObject> emote);

    std::vector<OptionalRef<SceneObject>> _emojiList;
    OptionalRef<SceneObject> _showing;
    bool _putAway = false;

    ENGINE_COMPONENT(Emoji, Component, timeDuration)
};

struct EmojiButtonCellData {
    EmojiButtonCellData(int32_t id, const Ref<ZANTO::Player>& player, const Shared<MasterData::MasterEmoji>& emo)
        : emoji_idx(id), userPlayer(player), emoji(emo)
    {
    }

    int32_t emoji_idx = 0;
    Ref<ZANTO::Player> userPlayer;
    Shared<MasterData::MasterEmoji> emoji;
};

/// One emote of the list: plays it in the local bubble and relays it to the room.
class EmojiButtonCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void OnShowEmoji();
    void SetEnable(bool value);

    Ref<engine::Picture> texture;
    Ref<engine::Button> button;

private:
    std::optional<EmojiButtonCellData> emojiData;

    ENGINE_COMPONENT(EmojiButtonCell, GridCellBase, texture, button)
};

/// The emote button and the list it opens, which cools down after each emote sent.
class EmojiButton : public Component {
public:
    void SetUserPlayer(const Ref<ZANTO::Player>& player, const std::vector<Shared<MasterData::MasterEmoji>>& rows);
    void ShowUI(bool show);
    void ToggleEmojiButtons();
    void DisableEmojiButtons();

    Ref<GridBase> buttonGrid;
    Ref<engine::Sprite> spriteEmojiButton;
    float timeButtonCool = 3;
    OptionalRef<ZANTO::Player> userPlayer;

private:
    void OnActivate() override { _EnableAll(true); }
    void OnDeactivate() override { _EnableAll(false); }
    void _EnableAll(bool enable);
    Routine _CoolDown();

    std::vector<Ref<EmojiButtonCell>> _emojiButtonCellList;

    ENGINE_COMPONENT(EmojiButton, Component, buttonGrid, spriteEmojiButton, timeButtonCool)
};
