#pragma once

#include "engine/ui/scroll_view.h"

namespace engine {

class HttpTransfer;

/// A heading, a paragraph or a link of a web page.
struct PageBlock {
    std::string text;
    bool isHeading = false;
    /// As the page writes it.
    std::string link;

    bool operator==(const PageBlock&) const = default;
};

/// The readable text of any HTML. Layout, pictures and scripts are left out.
std::vector<PageBlock> ReadPage(std::string_view html);

/// Shows the text of a web page and follows its links.
class WebView : public ScrollView {
public:
    /// Forgets the pages before. `finished` is told of this page and each later one, loaded or not.
    void Load(const std::string& url, Callback<> finished = {});
    bool CanGoBack() const { return _history.size() > 1; }
    void GoBack();
    /// Lays the view where these margins to the edges of the screen leave it, as a device lays its web view over the
    /// game. They count pixels of a screen of `screenPixels`: the device's own, which the game may draw at a lower
    /// resolution. It stays within the widget that holds it, and goes and fades with it.
    void SetMargins(const Insets& margins, Vec2 screenPixels);

private:
    void _Visit(const std::string& url);
    Routine _Fetch(std::string url);
    void _Add(const PageBlock& block);
    std::string _Resolve(const std::string& link) const;

    /// The current page last.
    std::vector<std::string> _history;
    Callback<> _finished;

    ENGINE_COMPONENT(WebView, ScrollView)
};

} // namespace engine
