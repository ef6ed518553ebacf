/*
 * Turns a grade into a sprite name, a colour or a number of lit stars on the component's own
 * object. The classes with one field per grade go through Pick, which falls back to the normal
 * look. Those with an array check the range first and, outside it, log an error and keep what is
 * shown.
 */
#include "ui/controls/grades.h"

#include "core/debug.h"

ENGINE_REGISTER(ZantoUIGrade);
ENGINE_REGISTER(SpriteGrade);
ENGINE_REGISTER(SpriteGradeDifficulty);
ENGINE_REGISTER(SpriteGradeArray);
ENGINE_REGISTER(SpriteGradeColorArray);
ENGINE_REGISTER(TextureGradeArray);
ENGINE_REGISTER(GradeStars);
ENGINE_REGISTER(LabelGradeBase);
ENGINE_REGISTER(LabelGrade);
ENGINE_REGISTER(LabelGradeArray);

namespace {

/// `byGrade` starts at grade 1.
template <class T>
T Pick(UIGrade grade, const T& otherwise, std::initializer_list<T> byGrade)
{
    // Grade 3 reads element 2. Grade 0 must be caught before the subtraction, which would wrap
    // around as the value is unsigned; a negative enumerator arrives as a huge number and falls
    // back too.
    return grade.value >= 1 && grade.value <= byGrade.size() ? byGrade.begin()[grade.value - 1] : otherwise;
}

bool IsListed(const Component& display, UIGrade grade, size_t count)
{
    // The grade is the index, so grade 4 needs an array of at least five elements, with element 0
    // belonging to grade 0.
    if (grade.value >= count)
        Debug::LogErrorFormat("{0} - Error grade : {1} on {2}", display.Type().name, grade.value,
                              display.GetObject().name);
    return grade.value < count;
}

} // namespace

void SpriteGrade::SetGrade(UIGrade grade)
{
    GetComponent<Sprite>()->SetImage(
        Pick(grade, spriteNormal, {spriteNormal, spriteRare, spriteEpic, spriteLegendary}).name);
}

void SpriteGradeDifficulty::SetGrade(UIGrade grade)
{
    // Normal is both the fallback and the entry for grade 2, since Easy comes first.
    GetComponent<Sprite>()->SetImage(
        Pick(grade, spriteNormal, {spriteEasy, spriteNormal, spriteHard, spriteMaster, spriteNightmare}).name);
}

void SpriteGradeArray::SetGrade(UIGrade grade)
{
    if (IsListed(*this, grade, spriteNames.size()))
        GetComponent<Sprite>()->SetImage(spriteNames[grade.value].name);
}

void SpriteGradeColorArray::SetGrade(UIGrade grade)
{
    if (IsListed(*this, grade, gradeColor.size()))
        GetComponent<Widget>()->SetColor(gradeColor[grade.value]);
}

void TextureGradeArray::SetGrade(UIGrade grade)
{
    if (IsListed(*this, grade, textureGrade.size()))
        GetComponent<Sprite>()->SetImage(textureGrade[grade.value].name);
}

void GradeStars::SetGrade(UIGrade grade)
{
    uint32_t number = 0;
    // Goes by child order: grade 3 lights the first three, 0 lights none, and a grade above the
    // number of children lights all. Each child needs a Sprite.
    for (const Ref<SceneObject>& star : GetObject().Children())
        star->GetComponent<Sprite>()->SetImage(++number <= grade.value ? lit.name : unlit.name);
}

void LabelGradeBase::SetLabel(std::string text, UIGrade grade)
{
    GetComponent<Label>()->SetText(std::move(text));
    // Virtual, so the derived class picks the colour; on the base itself this does nothing.
    SetGrade(grade);
}

void LabelGrade::SetGrade(UIGrade grade)
{
    GetComponent<Label>()->SetColor(Pick(grade, colorCommon, {colorCommon, colorRare, colorEpic, colorLegendary}));
}

void LabelGradeArray::SetGrade(UIGrade grade)
{
    if (grade.value < colors.size())
        GetComponent<Label>()->SetColor(colors[grade.value]);
    else
        Debug::LogErrorFormat("LabelGradeArray - Error grade : {0}, array length : {1}", grade.value, colors.size());
}
