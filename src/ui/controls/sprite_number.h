#pragma once

#include "engine/ui/sprite.h"
#include "ui/grid_base.h"

/// Shows one digit on the sprite of its object. Anything but a single digit changes nothing.
class SpriteNumber : public Component {
public:
    void SetNumber(uint32_t number);
    void SetNumber(std::string_view text);

private:
    /// The sprite of a digit is named by this and the digit.
    std::string spritePrefix = "digit_";

    ENGINE_COMPONENT(SpriteNumber, Component, spritePrefix)
};

/// Its item is a text of one digit, or nothing.
class SpriteNumberCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<SpriteNumber> number;

    ENGINE_COMPONENT(SpriteNumberCell, GridCellBase, number)
};
