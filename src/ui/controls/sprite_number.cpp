/*
 * Shows a digit by setting a sprite name, "digit_7" for 7 with the default prefix.
 */
#include "ui/controls/sprite_number.h"

ENGINE_REGISTER(SpriteNumber);
ENGINE_REGISTER(SpriteNumberCell);

void SpriteNumber::SetNumber(uint32_t number)
{
    if (number <= 9)
        GetComponent<engine::Sprite>()->SetImage(spritePrefix + std::to_string(number));
}

void SpriteNumber::SetNumber(std::string_view text)
{
    // A character below '0' wraps to a huge unsigned number, so the limit of 9 rejects it just as
    // it does letters.
    if (text.size() == 1)
        SetNumber(static_cast<uint32_t>(text[0] - '0'));
}

void SpriteNumberCell::UpdateCellData(const Any& item)
{
    if (item.HasValue())
        number->SetNumber(item.Get<std::string>());
}
