/*
 * Switches a badge between a dot, a number and nothing. Both setters store their value and then
 * call _CheckPriority, which works out the display from the two together.
 */
#include "social/family/family_red_dot.h"

#include "social/chat/chat_messages.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyRedDot, _ShowRedDot)

void FamilyRedDot::OnCreate()
{
    dotObject->SetActive(false);
    newCount->SetActive(false);
    newCount->SetText("0");
}

void FamilyRedDot::_EnableDot(bool enable)
{
    _enableDot = enable;
    _CheckPriority();
}

void FamilyRedDot::_SetNewCount(int count)
{
    _newCount = count;
    _CheckPriority();
}

void FamilyRedDot::_ShowRedDot()
{
    _EnableDot(true);
}

void FamilyRedDot::_CheckPriority()
{
    dotObject->SetActive(_enableDot);
    // The count is kept while the dot hides it: with 5 stored, turning the dot off shows 5.
    const bool counts = !_enableDot && _newCount > 0;
    newCount->SetActive(counts);
    if (counts)
        newCount->SetText(std::to_string(std::min(_newCount, Chat::DefsChat::unreadMaxMessageCount)));
}

} // namespace ZANTO::Family
