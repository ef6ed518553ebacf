#pragma once

#include "data/master/defs/defs_gun.h"
#include "ui/grid_base.h"
#include "ui/template_holder.h"

class LabelGradeArray;
class TextureGradeArray;

struct BoxGuaranteeCellData {
    GunGrade gunGrade = GunGrade::Common;
    uint32_t count = 0;
};

/// How many guns of a grade a box is sure to hold.
class BoxGuaranteeCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<TextureGradeArray> gradeTexture;
    Ref<LabelGradeArray> gradeName;
    Ref<LabelGradeArray> countLabel;
    BoxGuaranteeCellData data;

    ENGINE_COMPONENT(BoxGuaranteeCell, GridCellBase, gradeTexture, gradeName, countLabel)
};

/// The guaranteed grades of a box: epic first, then rare; a grade of none is left out.
class BoxGuarantee : public Component {
public:
    void UpdateGuaranteeInfo(uint32_t epicCount, uint32_t rareCount);

    /// The rows for those counts.
    static std::vector<BoxGuaranteeCellData> RowsOf(uint32_t epicCount, uint32_t rareCount);

private:
    Ref<GridBase> grid;

    ENGINE_COMPONENT(BoxGuarantee, Component, grid)
};

class BoxGuaranteeTemplate : public TemplateHolder<BoxGuarantee> {
    ENGINE_COMPONENT(BoxGuaranteeTemplate, TemplateHolder)
};
