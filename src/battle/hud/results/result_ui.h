#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_enums.h"

namespace engine {
class StateGraph;
}
struct GameResultPopupData;

/// The root of a result screen's presentation. It tells the result screen when it has ended.
class GameResultBaseUI : public Component {
public:
    virtual void UpdateUI(const GameResultPopupData& /*result*/, BattleType /*type*/) {}
    virtual void EndResult();

    Callback<> endResult;

    ENGINE_COMPONENT(GameResultBaseUI, Component)
};

/// One step of a result screen: stars, rewards, badges or the final blow. Its graph presents it, skips ahead on a
/// tap and calls EndElement when it is done.
class ResultElementBaseUI : public GameResultBaseUI {
public:
    virtual void EndElement();
    virtual void End() { SetActive(false); }
    virtual void OnClickNextStep();

    Callback<> nextElement;
    OptionalRef<engine::StateGraph> fsm;

protected:
    void _Send(const std::string& event);

    ENGINE_COMPONENT(ResultElementBaseUI, GameResultBaseUI, fsm)
};

/// Presents its elements one after another, and ends after the last.
class ResultUIController : public GameResultBaseUI {
public:
    void UpdateUI(const GameResultPopupData& result, BattleType type) override;
    void ChangeNextStep();

    std::vector<Ref<ResultElementBaseUI>> elements;

private:
    void OnActivate() override;
    void _Present();

    int32_t _curIndex = 0;
    Shared<GameResultPopupData> _result;
    BattleType _type = BattleType::NONE;

    ENGINE_COMPONENT(ResultUIController, GameResultBaseUI, elements)
};
