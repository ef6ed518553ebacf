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

private:
    void DestoryWebView();
    /// Lays the web view over the rectangle of this widget on the screen.
    void _UpdateWebviewInsets();
    void OnDeactivate() override { DestoryWebView(); }
    /// The web view is laid by its margins to the screen's edges, so it is laid again when this widget moves, as it
    /// does while its popup opens.
    void OnLateFrame() override;
    engine::Rect _OnScreen() const;

    Ref<engine::WebView> _webview;
    engine::Rect _laidOver;
    /// Called once the web view is ready.
    Callback<> onLoadedCallback;

    ENGINE_COMPONENT(UIWebviewWidget, Stack)
};
