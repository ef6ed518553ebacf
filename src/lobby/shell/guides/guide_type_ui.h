#pragma once

#include "core/prelude.h"

class GuideTypeContents;
class GuideTypeUI;
namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

/// Makes the guide panel under its object when the first guide arrives, and keeps the size button beside it.
class GuideTypeCreator : public Component {
public:
    void AddGuide(Shared<GuideTypeContents> guide);
    void RemoveGuide(uint32_t id);
    void UpdateBtn();
    /// The size button: shrinks the panel to nothing, or brings it back.
    void ChangeSize();

    OptionalRef<GuideTypeUI> UI;
    Ref<engine::Button> clickBtn;
    Ref<GuideTypeUI> uiObjectTemplate;

private:
    void OnActivate() override { UpdateBtn(); }
    void OnDeactivate() override;

    ENGINE_COMPONENT(GuideTypeCreator, Component, clickBtn, uiObjectTemplate)
};

/// The panel that tells the player what to do next. It shows one guide at a time: the first that arrived, and when
/// that one is done, the oldest of the rest.
class GuideTypeUI : public Component {
public:
    void AddGuide(Shared<GuideTypeContents> guide);
    void RemoveGuide(uint32_t id);
    void UpdateGuide();
    void UpdateUI();
    void ChangeSize();
    void OnClickMinimalize();
    void OnClickMaximalize();
    /// Tapping the panel itself does nothing.
    void OnClickGuide() {}

    bool IsEmpty() const { return _guideDataList.empty(); }
    const Shared<GuideTypeContents>& ShowingData() const { return _showingData; }

    Ref<engine::Label> Title;
    Ref<engine::Label> Desc;
    Ref<engine::Sprite> Icon;
    Ref<SceneObject> UI;

private:
    void OnActivate() override { UI->SetActive(false); }
    void OnDeactivate() override;

    /// By guide id, in the order of arrival.
    std::vector<std::pair<uint32_t, Shared<GuideTypeContents>>> _guideDataList;
    Shared<GuideTypeContents> _showingData;

    ENGINE_COMPONENT(GuideTypeUI, Component, Title, Desc, Icon, UI)
};
