// Components that show a grade (Common 1 to Legendary 4) on the widget of their own object. Arrays are indexed by the
// grade itself; one beyond them is logged and changes nothing.
#pragma once

#include "ui/widgets.h"

/// A grade as a number, or as any of the game's enumerations.
struct UIGrade {
    template <class T>
        requires std::is_enum_v<T> || std::is_integral_v<T>
    UIGrade(T grade) : value{static_cast<uint32_t>(grade)}
    {
    }

    uint32_t value;
};

class ZantoUIGrade : public Component {
public:
    virtual void SetGrade(UIGrade /*grade*/) {}

    ENGINE_COMPONENT(ZantoUIGrade, Component)
};

/// Anything but 2, 3 and 4 counts as normal. The defaults are the theme's rarity frames.
class SpriteGrade : public ZantoUIGrade {
public:
    void SetGrade(UIGrade grade) override;

protected:
    engine::SpriteName spriteNormal{"frame_common"};
    engine::SpriteName spriteRare{"frame_rare"};
    engine::SpriteName spriteEpic{"frame_epic"};
    engine::SpriteName spriteLegendary{"frame_legendary"};

    ENGINE_COMPONENT(SpriteGrade, ZantoUIGrade, spriteNormal, spriteRare, spriteEpic, spriteLegendary)
};

/// Easy is 1 and Nightmare 5; anything else counts as normal.
class SpriteGradeDifficulty : public ZantoUIGrade {
public:
    void SetGrade(UIGrade grade) override;

private:
    engine::SpriteName spriteEasy;
    engine::SpriteName spriteNormal;
    engine::SpriteName spriteHard;
    engine::SpriteName spriteMaster;
    engine::SpriteName spriteNightmare;

    ENGINE_COMPONENT(SpriteGradeDifficulty, ZantoUIGrade, spriteEasy, spriteNormal, spriteHard, spriteMaster,
                     spriteNightmare)
};

class SpriteGradeArray : public ZantoUIGrade {
public:
    void SetGrade(UIGrade grade) override;

private:
    std::vector<engine::SpriteName> spriteNames;

    ENGINE_COMPONENT(SpriteGradeArray, ZantoUIGrade, spriteNames)
};

class SpriteGradeColorArray : public ZantoUIGrade {
public:
    void SetGrade(UIGrade grade) override;

private:
    std::vector<Color> gradeColor;

    ENGINE_COMPONENT(SpriteGradeColorArray, ZantoUIGrade, gradeColor)
};

/// On a Picture.
class TextureGradeArray : public ZantoUIGrade {
public:
    void SetGrade(UIGrade grade) override;

private:
    std::vector<engine::SpriteName> textureGrade;

    ENGINE_COMPONENT(TextureGradeArray, ZantoUIGrade, textureGrade)
};

/// Lights as many of its child sprites as the grade says.
class GradeStars : public ZantoUIGrade {
public:
    void SetGrade(UIGrade grade) override;

private:
    engine::SpriteName lit{"star_on"};
    engine::SpriteName unlit{"star_off"};

    ENGINE_COMPONENT(GradeStars, ZantoUIGrade, lit, unlit)
};

/// What the two ways of colouring a label share.
class LabelGradeBase : public ZantoUIGrade {
public:
    void SetLabel(std::string text, UIGrade grade);

    ENGINE_COMPONENT(LabelGradeBase, ZantoUIGrade)
};

/// Anything but 2, 3 and 4 counts as common. The style "rarity" gives it the theme's colours.
class LabelGrade : public LabelGradeBase {
public:
    void SetGrade(UIGrade grade) override;

private:
    Color colorCommon;
    Color colorRare;
    Color colorEpic;
    Color colorLegendary;

    ENGINE_COMPONENT(LabelGrade, LabelGradeBase, colorCommon, colorRare, colorEpic, colorLegendary)
};

class LabelGradeArray : public LabelGradeBase {
public:
    void SetGrade(UIGrade grade) override;

private:
    std::vector<Color> colors;

    ENGINE_COMPONENT(LabelGradeArray, LabelGradeBase, colors)
};
