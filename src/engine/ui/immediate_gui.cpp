/*
 * Serves per-frame label and button calls from a pool of lasting widgets. A call goes through
 * `ImmediateGuiLayer::Get`, which makes the layer when there is none and resets the counts in a
 * new frame, then takes the next pooled widget and places it. In the layout phase `_HideUnused`
 * switches off the widgets that were not taken. A widget is known only by its place in the order
 * of calls, and clicks are kept by that index until the matching call collects them.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/painter.h"
#include "engine/ui/ui_root.h"

namespace engine {

ENGINE_REGISTER(FlatBox)

namespace {

/// Above every screen and popup.
constexpr float kCameraDepth = 10000;
constexpr Color kButtonColor{0.16f, 0.18f, 0.26f, 0.92f};
constexpr Color kButtonPressedColor{0.36f, 0.30f, 0.14f, 0.95f};

/// The widgets that the calls of a frame reuse in their order; those a frame does not ask for are hidden.
class ImmediateGuiLayer : public Component {
public:
    static ImmediateGuiLayer& Get();

    Ref<engine::Label> NextLabel();
    /// The button and whether it was clicked since it was last asked for.
    std::pair<Ref<engine::Button>, bool> NextButton();

    // Also the index of the next label to hand out.
    int labelsUsed = 0;
    int buttonsUsed = 0;

private:
    // Hiding waits for the layout phase, when the counts show what the frame has asked for up to
    // then.
    void OnActivate() override { World::On(Phase::Layout).Add(this, &ImmediateGuiLayer::_HideUnused); }
    void OnDeactivate() override { World::On(Phase::Layout).RemoveAll(this); }

    void _StartFrame();
    void _HideUnused();
    Ref<SceneObject> _Root();

    std::vector<Ref<engine::Label>> _labels;
    std::vector<Ref<engine::Button>> _buttons;
    // One flag for each entry of `_buttons`, at the same index. Not `bool`, because
    // `std::exchange` needs a real reference, which `std::vector<bool>` does not give.
    std::vector<char> _clicked;
    // The frame that the two counts belong to.
    int64_t _frame = -1;

    ENGINE_COMPONENT(ImmediateGuiLayer, Component)
};
ENGINE_REGISTER(ImmediateGuiLayer)

Global<Ref<ImmediateGuiLayer>> layer;

ImmediateGuiLayer& ImmediateGuiLayer::Get()
{
    if (!*layer) {
        const Ref<SceneObject> object = SceneObject::Create("ImmediateGui");
        object->layer = Layer{"UI"};
        // The pool and its uncollected clicks outlive a change of scene.
        object->KeepAcrossScenes();
        const Ref<UIRoot> root = object->AddComponent<UIRoot>();
        if (const Ref<Camera> camera = root->GetCamera())
            camera->depth = kCameraDepth;
        *layer = object->AddComponent<ImmediateGuiLayer>();
    }
    ImmediateGuiLayer& found = **layer;
    // Done on every access, so that even a mere question for the count gives 0 in a new frame
    // rather than the last frame's number.
    found._StartFrame();
    return found;
}

Ref<SceneObject> ImmediateGuiLayer::_Root()
{
    return Ref<SceneObject>{GetObject()};
}

void ImmediateGuiLayer::_StartFrame()
{
    // Only the first access in a frame resets the counts; a later reset would hand out the same
    // widgets twice.
    if (_frame == Time::Frame())
        return;
    _frame = Time::Frame();
    labelsUsed = buttonsUsed = 0;
}

void ImmediateGuiLayer::_HideUnused()
{
    // In a frame without any call the counts are still those of the frame before, and its widgets
    // would stay on the screen.
    _StartFrame();
    for (size_t i = labelsUsed; i < _labels.size(); ++i)
        _labels[i]->SetActive(false);
    for (size_t i = buttonsUsed; i < _buttons.size(); ++i)
        _buttons[i]->SetActive(false);
    // Recoloured in each frame, as a button may be pressed or let go while the calls stay the
    // same.
    for (int i = 0; i < buttonsUsed; ++i) {
        const Ref<FlatBox> back = _buttons[i]->GetComponentInChildren<FlatBox>();
        back->SetColor(_buttons[i]->State() == ButtonState::Pressed ? kButtonPressedColor : kButtonColor);
    }
}

Ref<engine::Label> ImmediateGuiLayer::NextLabel()
{
    // The pool grows only when a frame asks for more than it holds, and never shrinks. If it holds
    // 3, the fourth call makes one and later frames reuse it.
    if (labelsUsed == static_cast<int>(_labels.size())) {
        const Ref<SceneObject> object = SceneObject::Create("Label", _Root());
        object->layer = GetObject().layer;
        _labels.push_back(object->AddComponent<engine::Label>());
    }
    return _labels[labelsUsed++];
}

std::pair<Ref<engine::Button>, bool> ImmediateGuiLayer::NextButton()
{
    if (buttonsUsed == static_cast<int>(_buttons.size())) {
        const size_t index = _buttons.size();
        const Ref<SceneObject> object = SceneObject::Create("Button", _Root());
        object->layer = GetObject().layer;
        const Ref<SceneObject> back = SceneObject::Create("Back", object);
        back->layer = object->layer;
        back->AddComponent<FlatBox>()->SetAnchor(Anchor::Fill);
        const Ref<engine::Button> button = object->AddComponent<engine::Button>();
        button->GetLabel()->SetAnchor(Anchor::Fill);
        button->GetLabel()->SetAlign(Align::Center);
        // Captures the index, not a reference to the flag, because `_clicked` may move its
        // elements when it grows. The index stays right since nothing is ever removed.
        button->clicked.Add(this, [this, index] { _clicked[index] = 1; });
        _buttons.push_back(button);
        _clicked.push_back(0);
    }
    const int index = buttonsUsed++;
    // Reads and clears the flag at once, so several clicks between two calls are reported as one.
    return {_buttons[index], std::exchange(_clicked[index], char{0}) != 0};
}

/// Places a widget of the overlay in screen pixels.
void Place(Widget& widget, Vec2 position, Vec2 size)
{
    // At 2 pixels per unit, a position of (100, 40) becomes margins of 50 and 20.
    const float scale = UIRoot::PixelsPerUnit();
    widget.SetAnchor(Anchor::TopLeft);
    widget.SetMargin({position.x / scale, position.y / scale, 0, 0});
    widget.SetSize(size / scale);
    widget.SetDepth(1);
    // Brings back a widget that `_HideUnused` switched off in an earlier frame.
    widget.SetActive(true);
}

} // namespace

void ImmediateGui::Label(Vec2 position, Vec2 size, std::string_view text, const TextStyle& style)
{
    const Ref<engine::Label> label = ImmediateGuiLayer::Get().NextLabel();
    Place(*label, position, size);
    label->SetText(std::string{text});
    // A style's zero stays zero here, which `Label` takes as its default size.
    label->SetFontSize(style.fontSize / UIRoot::PixelsPerUnit());
    label->SetBold(style.bold);
    label->SetAlign(style.align);
    label->SetWrap(true);
    label->SetColor(style.color);
}

bool ImmediateGui::Button(Vec2 position, Vec2 size, std::string_view text)
{
    const auto [button, clicked] = ImmediateGuiLayer::Get().NextButton();
    Place(*button, position, size);
    button->SetText(std::string{text});
    return clicked;
}

int ImmediateGui::LabelCount()
{
    return ImmediateGuiLayer::Get().labelsUsed;
}

int ImmediateGui::ButtonCount()
{
    return ImmediateGuiLayer::Get().buttonsUsed;
}

void FlatBox::Draw(Painter& painter)
{
    painter.DrawQuad(LocalBounds(), {}, GetColor());
}

} // namespace engine
