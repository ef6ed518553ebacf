#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
}
namespace MasterData {
struct MasterEmoji;
}
namespace ZANTO {
class Player;
}
class EmojiButton;
class Emoji;

/// The emotes of a player-against-player battle: the local player's and the first enemy's bubbles, and the button
/// that opens the list of the local character's emotes. A part of the battle HUD, reached as its `emojiManager`.
class EmojiManager : public Component {
public:
    /// The open battle HUD's manager, or empty.
    static Ref<EmojiManager> Current();

    void OnLoaded_Battle();
    /// The button is kept hidden in PvE battles and while emotes are off in the options; the bubbles go and come with
    /// the HUD.
    void ShowUI(bool show);

    Ref<EmojiButton> emojiButton;
    Ref<Emoji> userEmoji;
    Ref<Emoji> enemyEmoji;
    bool isPVEMode = false;

    /// The emotes of a character, by id.
    static std::vector<Shared<MasterData::MasterEmoji>> GetEmojiList(uint32_t characterID);
    /// The emotes of the character of a player's first shooter.
    static std::vector<Shared<MasterData::MasterEmoji>> GetEmojiList(const Ref<ZANTO::Player>& player);

    ENGINE_COMPONENT(EmojiManager, Component, emojiButton, userEmoji, enemyEmoji)
};
