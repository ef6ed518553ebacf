#include "ui/controls/webview_widget.h"

#include "core/debug.h"
#include "engine/device/web_view.h"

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

    const auto finished = [onPageFinished] {
        Debug::Log(kCategory, "LoadUrl _webview onPageFinished");
        onPageFinished();
    };
    _webview->Load(url, {this, finished});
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
    if (const Ref<engine::WebView> view = std::exchange(_webview, {}))
        view->GetObject().Destroy();
}
