#include "engine/device/desktop/stand_in.h"

#include "engine/base/global.h"
#include "engine/device/input.h"
#include "engine/scene/world.h"

#include <deque>

namespace engine {
namespace {

Global<std::vector<Callback<>>> answers;
Global<std::deque<Shared<Sheet>>> sheets;

void DeliverAnswers()
{
    World::On(Phase::Input).Remove(&DeliverAnswers);
    // The list is emptied before the first answer runs, so an answer that queues another starts a
    // new list and hooks the handler in again.
    for (const Callback<>& answer : std::exchange(*answers, {}))
        answer();
}

void HoldBackKey()
{
    const Shared<Sheet> sheet = Sheets::Current();
    if (!sheet) {
        World::On(Phase::Input).Remove(&HoldBackKey);
        return;
    }
    if (!Input::WasPressed(Key::Escape))
        return;
    Input::TakePress(Key::Escape);
    if (sheet->back)
        Sheets::Choose(*sheet->back);
}

} // namespace

void AnswerLater(Callback<> answer)
{
    if (answers->empty())
        World::On(Phase::Input).Add(&DeliverAnswers);
    answers->push_back(std::move(answer));
}

void Sheets::Show(Sheet sheet)
{
    if (sheets->empty())
        World::On(Phase::Input).Add(&HoldBackKey);
    sheets->push_back(Make<Sheet>(std::move(sheet)));
}

Shared<Sheet> Sheets::Current()
{
    return sheets->empty() ? nullptr : sheets->front();
}

void Sheets::Choose(int index)
{
    if (const Shared<Sheet> sheet = Current()) {
        // Removed before its callback runs, so a second choice cannot reach the same sheet.
        sheets->pop_front();
        AnswerLater(Unowned{[sheet, index] { sheet->chosen(index); }});
    }
}

} // namespace engine
