/*
 * Plays a result as a chain of elements. The controller shows the element at _curIndex and hands
 * it the result; when that element reports its end through nextElement, the index advances, and
 * past the last one endResult tells the owner. Taps reach an element's graph as named events.
 */
#include "battle/hud/results/result_ui.h"

#include "battle/hud/results/game_result_popup.h"
#include "engine/graph/state_graph.h"

ENGINE_REGISTER(GameResultBaseUI, EndResult)
ENGINE_REGISTER(ResultElementBaseUI, EndElement, End, OnClickNextStep)
ENGINE_REGISTER(ResultUIController, ChangeNextStep)

void GameResultBaseUI::EndResult()
{
    if (endResult)
        endResult();
}

void ResultElementBaseUI::EndElement()
{
    if (nextElement)
        nextElement();
}

void ResultElementBaseUI::OnClickNextStep()
{
    _Send("Click");
}

void ResultElementBaseUI::_Send(const std::string& event)
{
    if (fsm)
        fsm->SendEvent(event);
}

void ResultUIController::OnActivate()
{
    for (const auto& element : elements) {
        element->SetActive(false);
        // The link has to exist before an element is presented: without it EndElement does
        // nothing, and the chain would stop there without reaching the buttons.
        element->nextElement = {this, &ResultUIController::ChangeNextStep};
    }
}

void ResultUIController::UpdateUI(const GameResultPopupData& result, BattleType type)
{
    _result = Make<GameResultPopupData>(result);
    _type = type;
    _Present();
}

void ResultUIController::ChangeNextStep()
{
    ++_curIndex;
    if (_curIndex >= static_cast<int32_t>(elements.size())) {
        EndResult();
        return;
    }
    _Present();
}

void ResultUIController::_Present()
{
    if (_curIndex >= static_cast<int32_t>(elements.size())) {
        // Nothing to present: the buttons come at once.
        EndResult();
        return;
    }
    const auto& element = elements[static_cast<size_t>(_curIndex)];
    element->SetActive(true);
    if (_result)
        element->UpdateUI(*_result, _type);
}
