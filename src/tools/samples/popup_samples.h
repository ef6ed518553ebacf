#pragma once

#include "ui/grid_base.h"
#include "ui/popup_base.h"

namespace engine {
class Label;
}
class ObjectSelector;

struct TestPopupData {
    int32_t nValue = 0;
};

/// A popup that shows the number it was given once it has opened.
class TestPopup : public PopupBase {
public:
    OptionalRef<engine::Label> text;
    std::optional<TestPopupData> popupData;

protected:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;

    ENGINE_COMPONENT(TestPopup, PopupBase, text)
};

struct TestGridCellData {
    std::string labelText;
};

struct TestGridData {
    std::string labelText;
    int32_t labalInt = 0;
    std::vector<std::string> cellDatas;
};

/// A grid of one cell per text of its data.
class TestGrid : public Component {
public:
    void UpdateUI(TestGridData data);

    Ref<GridBase> grid;

private:
    void OnActivate() override;
    void _Refresh();

    std::optional<TestGridData> gridData;

    ENGINE_COMPONENT(TestGrid, Component, grid)
};

/// Shows the text of its cell data; data of another kind leaves the label as it was.
class TestGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

    Ref<engine::Label> label;
    std::optional<TestGridCellData> cellData;

    ENGINE_COMPONENT(TestGridCell, GridCellBase, label)
};

struct TestPopup2Data {
    std::vector<std::string> stringDatas;
};

/// A popup with a test grid and five selectors switched together.
class TestPopup2 : public PopupBase {
public:
    void SelectBtn1();
    void SelectBtn2();
    void Close() override { StartClose(); }

    Ref<TestGrid> grid;
    Ref<ObjectSelector> image1;
    Ref<ObjectSelector> image2;
    Ref<ObjectSelector> image3;
    Ref<ObjectSelector> image4;
    Ref<ObjectSelector> image5;
    std::optional<TestPopup2Data> popupData;

protected:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    void _Show(int child);

    ENGINE_COMPONENT(TestPopup2, PopupBase, grid, image1, image2, image3, image4, image5)
};

/// Opens the fade popup, black, as a test scene starts.
class TestPopupController : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(TestPopupController, Component)
};

/// Shows a story cut-scene named by an object of the scene as it starts, and can keep a stream of test popups coming.
class PopupTestController : public Component {
public:
    static constexpr float kPopupPeriod = 5;

    /// Queues one test popup.
    void CreatePopup();
    /// Every few seconds, one more test popup.
    Routine CreatePopups();

    /// Its name is the cut-scene's.
    OptionalRef<SceneObject> story;
    OptionalRef<PopupBase> controlledPopup;

private:
    void OnFirstFrame() override;
    void _OnOpenPopup(Ref<PopupBase> popup);

    ENGINE_COMPONENT(PopupTestController, Component, story)
};
