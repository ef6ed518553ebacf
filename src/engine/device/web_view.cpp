/*
 * Fetches a page, boils its HTML down to headings, paragraphs and links, and builds a label for
 * each of them. Load, GoBack and a click on a link all end in _Visit, which notes the address and
 * starts the routine that downloads and shows it. The last entry of the history is therefore the
 * page being loaded or shown, and relative links are resolved against it.
 */
#include "engine/device/web_view.h"

#include "engine/base/text.h"
#include "engine/device/screen.h"
#include "engine/net/http.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_root.h"

namespace engine {

ENGINE_REGISTER(WebView)

namespace {

constexpr size_t kMostBlocks = 500;
constexpr float kHeadingSize = 23;
constexpr float kTextSize = 18;
constexpr float kBlockGap = 10;
constexpr Color kTextColor = Color::FromBytes(205, 212, 232);
constexpr Color kLinkColor = Color::FromBytes(92, 188, 255);

std::string Unescaped(std::string text)
{
    constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    // The ampersand comes last, so that nothing is unescaped twice: "&amp;lt;" becomes "&lt;" and
    // stays so.
    for (const auto& [entity, character] : kEntities)
        text = Replace(text, entity, character);
    return text;
}

std::string Href(std::string_view tag)
{
    constexpr std::string_view kAttribute = "href=\"";
    const size_t start = tag.find(kAttribute);
    if (start == std::string_view::npos)
        return {};
    tag.remove_prefix(start + kAttribute.size());
    return Unescaped(std::string{tag.substr(0, tag.find('"'))});
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::ranges::find(names, name) != names.end();
}

} // namespace

std::vector<PageBlock> ReadPage(std::string_view html)
{
    std::vector<PageBlock> blocks;
    PageBlock block;
    bool hidden = false;
    // Each piece starts just after a '<', with the tag's name. The "p>" in front makes text before
    // the first tag a paragraph, and the "<p>" behind pushes out the last block.
    for (const std::string& piece : Split(Format("p>{0}<p>", html), '<')) {
        const size_t end = std::min(piece.find('>'), piece.size());
        const std::string name = ToLower(piece.substr(0, std::min(piece.find_first_of(" \t\r\n"), end)));
        // These tags leave the block open: "Hello <b>big</b> world" stays one block, "Hello big
        // world".
        if (!IsOneOf(name, {"b", "/b", "i", "/i", "em", "/em", "strong", "/strong", "span", "/span"})) {
            // Unescaped only after the split at '<', so that an escaped "&lt;" is never taken for
            // a tag.
            block.text = Unescaped(Join(Words(block.text), " "));
            if (!block.text.empty() && blocks.size() < kMostBlocks)
                blocks.push_back(block);
            block = {.isHeading = IsOneOf(name, {"h1", "h2", "h3"}),
                     .link = name == "a" ? Href(piece.substr(0, end)) : ""};
            // Once inside a script, style or title, other tags do not bring the text back; one of
            // the three closing tags does.
            hidden = IsOneOf(name, {"script", "style", "title"}) ||
                     (hidden && !IsOneOf(name, {"/script", "/style", "/title"}));
        }
        if (!hidden && end < piece.size())
            block.text += piece.substr(end + 1);
    }
    return blocks;
}

void WebView::Load(const std::string& url, Callback<> finished)
{
    _finished = std::move(finished);
    _history.clear();
    _Visit(url);
}

void WebView::GoBack()
{
    if (!CanGoBack())
        return;
    // Copied, since shrinking the list destroys the string. Two entries go because _Visit adds one
    // again: A, B, C shrinks to A and then becomes A, B.
    const std::string previous = _history[_history.size() - 2];
    _history.resize(_history.size() - 2);
    _Visit(previous);
}

void WebView::SetMargins(const Insets& margins, Vec2 screenPixels)
{
    const Ref<Widget> parent = ParentWidget();
    const Rect around = parent ? parent->ScreenBounds() : Rect{};
    if (around.IsEmpty() || screenPixels.x <= 0 || screenPixels.y <= 0)
        return;
    // Where the margins put it on this screen, which counts from the bottom left corner.
    const Vec2 screen = Screen::Size();
    const Vec2 perPixel = screen / screenPixels;
    const Rect wanted{{margins.left * perPixel.x, margins.bottom * perPixel.y},
                      {screen.x - margins.right * perPixel.x, screen.y - margins.top * perPixel.y}};
    // The same, as margins within the widget that holds it, in that widget's units, whatever its scale.
    const Vec2 units = parent->LocalBounds().Size() / around.Size();
    SetAnchor(Anchor::Fill);
    SetMargin({(wanted.min.x - around.min.x) * units.x, (around.max.y - wanted.max.y) * units.y,
               (around.max.x - wanted.max.x) * units.x, (wanted.min.y - around.min.y) * units.y});
}

void WebView::_Visit(const std::string& url)
{
    _history.push_back(url);
    // A page still loading is dropped, or it could arrive later and replace this one.
    StopAllRoutines();
    StartRoutine(_Fetch(url));
}

// Takes the address by value: the routine outlives the call that started it, and a reference could
// dangle while it waits.
Routine WebView::_Fetch(std::string url)
{
    const Shared<HttpTransfer> page = Http::Get(url);
    co_await page;

    for (const Ref<SceneObject>& child : GetObject().Children())
        child->DestroyNow();
    for (const PageBlock& block : ReadPage(page->Failed() ? Localize("Device_Page_Failed") : page->Body()))
        _Add(block);
    ResetPosition();
    _finished();
}

void WebView::_Add(const PageBlock& block)
{
    Ref<SceneObject> parent = GetObject();
    if (!block.link.empty()) {
        // In a row of its own, so that it is no wider than its text.
        parent = SceneObject::Create("Line", parent);
        parent->AddComponent<Row>();
        parent = SceneObject::Create("Link", parent);
        // Resolved now, while the page that holds the link is the last in the history.
        parent->AddComponent<Button>()->SetOnClick({this, [this, url = _Resolve(block.link)] { _Visit(url); }});
    }
    const Ref<Label> label = SceneObject::Create("Text", parent)->AddComponent<Label>();
    label->SetMarkup(false);
    label->SetWrap(true);
    label->SetBold(block.isHeading);
    label->SetFontSize(block.isHeading ? kHeadingSize : kTextSize);
    label->SetColor(block.isHeading ? Color::White() : block.link.empty() ? kTextColor : kLinkColor);
    label->SetMargin({.bottom = kBlockGap});
    label->SetText(block.text);
}

std::string WebView::_Resolve(const std::string& link) const
{
    if (Contains(link, "://"))
        return link;
    // The query goes first, as it may hold slashes. On a page at /news/list?page=2, "item" leads
    // to /news/item and "/item" to /item on the same host.
    const std::string page = _history.back().substr(0, _history.back().find('?'));
    if (link.starts_with('/'))
        return page.substr(0, page.find('/', page.find("://") + 3)) + link;
    return page.substr(0, page.rfind('/') + 1) + link;
}

} // namespace engine
