/*
 * Lays a web view over the widget's rectangle and loads pages into it. LoadUrl creates the view
 * when there is none and places it; after that the late frame step places it again whenever the
 * rectangle has changed. Hiding the widget destroys the view, so the next LoadUrl starts with a
 * new one.
 */
#include "ui/controls/webview_widget.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "engine/device/screen.h"
#include "engine/device/web_view.h"
#include "engine/render/camera.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(UIWebviewWidget, OnBack);

namespace {

constexpr char kCategory[] = "[WebView]";

} // namespace

void UIWebviewWidget::LoadUrl(const std::string& url, const Callback<>& onPageFinished)
{
    Debug::Log(kCategory, "LoadUrl _webview Start initialize");
    if (!_webview) {
        _webview = SceneObject::Create("WebView", GetObject())->AddComponent<engine::WebView>();
        _webview->SetAnchor(engine::Anchor::Fill);
    }
    Debug::Log(kCategory, "LoadUrl _webview initialized");
    onLoadedCallback();

    // Copies the callback, since the page finishes later and the caller's reference may be gone by
    // then.
    const auto finished = [onPageFinished] {
        Debug::Log(kCategory, "LoadUrl _webview onPageFinished");
        onPageFinished();
    };
    _webview->Load(url, {this, finished});
    _UpdateWebviewInsets();
}

engine::Rect UIWebviewWidget::_OnScreen() const
{
    return ScreenBounds();
}

void UIWebviewWidget::_UpdateWebviewInsets()
{
    Debug::Log(kCategory, "_UpdateWebviewInsets called");
    if (!_webview) {
        Debug::Log(kCategory, "_UpdateWebviewInsets _webview is null");
        return;
    }
    if (!CEO::Instance()->popupManager->uiRenderCamera) {
        Debug::Log(kCategory, "_UpdateWebviewInsets camera is null");
        return;
    }
    // The device's own pixels, which the game may draw fewer of.
    Vec2 device = glm::floor(CEO::Instance()->OriginalScreenSize());
    // Without a usable original size the drawn size stands in, which makes the scale below 1.
    if (device.x <= 0 || device.y <= 0)
        device = engine::Screen::Size();
    Debug::LogFormat(kCategory, "OriginalSizeX : {0}, OriginalSizeY : {1}", device.x, device.y);
    // Remembered for the comparison in OnLateFrame. The early returns above leave it as it was, so
    // a changed rectangle is tried again on the next frame.
    const engine::Rect shown = _laidOver = _OnScreen();
    Debug::Log(kCategory,
               Format("screen width : {0}, screen height : {1}", engine::Screen::Width(), engine::Screen::Height()));
    const Vec2 scale = device / engine::Screen::Size();
    Debug::LogFormat(kCategory, "width scale : {0}, height scale : {1}", scale.x, scale.y);

    // Screen points count from the bottom left corner.
    const float left = std::clamp(std::floor(shown.min.x * scale.x), 0.0f, device.x);
    // Held between `left` and the device's width, so the margins cannot cross; `bottom` is held
    // below `top` in the same way.
    const float right = std::clamp(std::floor(shown.max.x * scale.x), left, device.x);
    const float top = std::clamp(std::floor(shown.max.y * scale.y), 0.0f, device.y);
    const float bottom = std::clamp(std::floor(shown.min.y * scale.y), 0.0f, top);
    // Margins are distances from each edge. On a 1080x2400 device drawn at 540x1200, a rectangle
    // from (0, 100) to (540, 1000) gives 0 left, 400 top, 0 right and 200 bottom.
    _webview->SetMargins({left, device.y - top, device.x - right, bottom}, device);
}

void UIWebviewWidget::OnLateFrame()
{
    if (!_webview)
        return;
    const engine::Rect shown = _OnScreen();
    if (shown.min != _laidOver.min || shown.max != _laidOver.max)
        _UpdateWebviewInsets();
}

bool UIWebviewWidget::CanGoBack() const
{
    return _webview && _webview->CanGoBack();
}

void UIWebviewWidget::OnBack()
{
    if (CanGoBack())
        _webview->GoBack();
}

void UIWebviewWidget::DestoryWebView()
{
    // Empties the member before destroying, so nothing reached from the destruction finds the old
    // view. The whole object goes, as LoadUrl made it for the view alone.
    if (const Ref<engine::WebView> view = std::exchange(_webview, {}))
        view->GetObject().Destroy();
}
