#pragma once

#include "ui/widgets.h"

namespace engine {
class WebView;
}

/// The part of a screen that shows a web page. The page is dropped whenever the widget is hidden.
class UIWebviewWidget : public engine::Stack {
public:
    UIWebviewWidget() { grow = 1; }

    void LoadUrl(const std::string& url, const Callback<>& onPageFinished = {});
    bool CanGoBack() const;
    void OnBack();
    void DestoryWebView();

    /// Called once the web view is ready.
    Callback<> onLoadedCallback;

private:
    void OnDeactivate() override { DestoryWebView(); }

    Ref<engine::WebView> _webview;

    ENGINE_COMPONENT(UIWebviewWidget, Stack)
};
