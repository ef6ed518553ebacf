/*
 * Finds widgets on the screen by query, and tells whether they can be touched, are at rest or have
 * a visible fault. Queries and blemishes work on a snapshot of the shown widgets, which Current
 * renews when the screen has changed and which also remembers the matches of each query. A query
 * is first searched as a whole and then split into scope and step, and the reachable touch points
 * are worked out from its matches. Tree does not use the snapshot but walks the widgets afresh.
 */
#include "support/screen_reader.h"

#include "engine/base/text.h"
#include "engine/device/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_root.h"

#include <map>

using namespace engine;

namespace screen_reader {
namespace {

/// What the screen showed when it was last read. Within one frame, while nothing comes, goes, moves, is laid out
/// again or changes language, the screen is the same, and so is all that was found on it.
struct Look {
    int64_t frame = -1;
    uint64_t layout = 0;
    uint64_t transforms = 0;
    /// Those of another world, after a reset, read as empty.
    std::vector<Ref<UIRoot>> roots;

    // Copies the list of roots, so that the next comparison is with the roots as they were at this
    // reading.
    static Look Now()
    {
        const std::span<const Ref<UIRoot>> roots = UIRoot::All();
        return {Time::Frame(), Layout::Version(), SceneObject::TransformVersion(), {roots.begin(), roots.end()}};
    }

    bool operator==(const Look&) const = default;
};

// The transparent comparison of `matches` lets a string_view be looked up without building a
// string.
struct Seen {
    Look look;
    std::vector<ShownWidget> shown;
    std::map<std::string, std::vector<Ref<Widget>>, std::less<>> matches;
};

// Renews the snapshot and forgets the matches together, as both belong to one look. The returned
// reference stays valid, but what it holds is replaced at the next call after a change, so nothing
// taken from it by reference may be kept across one. Widgets with an alpha of 0 are left out and
// hence answer no query.
Seen& Current()
{
    static Seen seen;
    if (Look now = Look::Now(); !(now == seen.look)) {
        seen.look = std::move(now);
        seen.shown.clear();
        seen.matches.clear();
        for (const Ref<UIRoot>& root : seen.look.roots)
            std::ranges::copy_if(DrawOrder::Of(*root), std::back_inserter(seen.shown),
                                 [](const auto& one) { return one.alpha > 0; });
    }
    return seen;
}

const std::vector<ShownWidget>& Shown()
{
    return Current().shown;
}

std::string ClassOf(const Component& component)
{
    return std::string{component.Type().name};
}

// Words are compared whole: "OK" does not find a label that says "OK now". A key is looked up only
// after Has confirms it, and its text is compared with the label's raw text, not the plain one.
bool Answers(const Widget& widget, std::string_view word)
{
    const auto isType = [word](const auto& component) { return component->Type().IsA(word); };
    if (widget.GetObject().name == word || std::ranges::any_of(widget.GetObject().GetComponents<Component>(), isType))
        return true;
    const auto* label = dynamic_cast<const Label*>(&widget);
    return label &&
           (label->PlainText() == word || (Localization::Has(word) && label->Text() == Localization::Get(word)));
}

std::string PathOf(const Widget& widget)
{
    const Ref<Widget> parent = widget.ParentWidget();
    return (parent ? PathOf(*parent) + "/" : "") + widget.GetObject().name;
}

// A key that was looked up in vain counts inside a longer text only if it has an underscore;
// without one it could be an ordinary word, so it must be the whole text. A known key with an
// underscore that stands there as it is was never translated, and "{0" is a placeholder left
// unfilled.
bool ShowsKey(const std::string& text)
{
    const auto isMissing = [&text](const std::string& key) {
        return !Localization::Has(key) && (text == key || (Contains(key, "_") && Contains(text, key)));
    };
    return std::ranges::any_of(Localization::Misses(), isMissing) || (Contains(text, "_") && Localization::Has(text)) ||
           Contains(text, "{0");
}

// Gives the first fault found, or an empty string for none, so a widget with several shows the
// next one once the first is mended.
std::string FaultOf(const ShownWidget& shown)
{
    constexpr float kTolerance = 2;
    const Widget& widget = *shown.widget;
    if (const auto* label = dynamic_cast<const Label*>(&widget); label && !label->Text().empty()) {
        const std::string text = label->PlainText();
        if (ShowsKey(text))
            return "shows a key or a placeholder: " + text;
        if (label->IsTruncated())
            return "is cut short: " + text;
        // A clipped label is excused, since it may just be scrolled out of view. Others may stick
        // out by the tolerance.
        if (!shown.clip && !Rect{Vec2{-kTolerance}, Screen::Size() + kTolerance}.Holds(widget.ScreenBounds()))
            return "is off the screen: " + text;
    }
    const auto* sprite = dynamic_cast<const Sprite*>(&widget);
    if (sprite && !sprite->ImageName().empty() && !SpriteLibrary::Find(sprite->ImageName()))
        return "shows the unknown sprite " + sprite->ImageName();
    // The analyser takes a failed cast above for a null widget.
    if (const float excess = widget.Overflow(); excess > kTolerance) // NOLINT(clang-analyzer-core.CallAndMessage)
        return Format("is {0:F0} units too small for its children", excess);
    return {};
}

// Indents by one blank for each level and leaves out a component named like its object. A child
// with an alpha of 0 is skipped with all that is below it.
void Describe(const Widget& widget, int indent, std::string& text)
{
    const Rect bounds = widget.ScreenBounds();
    text += std::string(indent, ' ') + widget.GetObject().name;
    for (const auto& component : widget.GetObject().GetComponents<Component>())
        text += ClassOf(*component) == widget.GetObject().name ? "" : " " + ClassOf(*component);
    if (const auto* label = dynamic_cast<const Label*>(&widget))
        text += " \"" + label->PlainText() + "\"";
    text += Format(" ({0:F0},{1:F0} {2:F0}x{3:F0})\n", bounds.min.x, bounds.min.y, bounds.Size().x, bounds.Size().y);
    for (const Widget* child : widget.ChildWidgets()) {
        if (child->Alpha() > 0)
            Describe(*child, indent + 1, text);
    }
}

// Null scopes mean the whole screen, while an empty list matches nothing. The index counts from
// zero over the matches left after scoping, so "Popup/Card#1" is the second card within all the
// popups together. If no number follows the '#', or the '#' comes first, the whole step is the
// word.
std::vector<Ref<Widget>> Search(std::string_view step, const std::vector<Ref<Widget>>* scopes)
{
    const size_t hash = step.rfind('#');
    const std::optional<size_t> index =
        hash == 0 || hash == std::string_view::npos ? std::nullopt : ParseNumber<size_t>(step.substr(hash + 1));

    std::vector<Ref<Widget>> found;
    for (const ShownWidget& shown : Shown()) {
        Widget& widget = *shown.widget;
        // A widget is not inside itself: "List/List" needs a second one below the first.
        const auto holds = [&widget](const Ref<Widget>& scope) {
            return scope != &widget && widget.GetObject().IsWithin(scope->GetObject());
        };
        if (Answers(widget, index ? step.substr(0, hash) : step) && (!scopes || std::ranges::any_of(*scopes, holds)))
            found.emplace_back(widget);
    }
    if (!index)
        return found;
    // An index past the end is no match, not an error.
    return *index < found.size() ? std::vector{found[*index]} : std::vector<Ref<Widget>>{};
}

} // namespace

std::vector<Ref<Widget>> Matches(std::string_view query)
{
    std::map<std::string, std::vector<Ref<Widget>>, std::less<>>& seen = Current().matches;
    if (const auto known = seen.find(query); known != seen.end())
        return known->second;
    // A text such as "3/10" is taken whole before it is taken for a path.
    std::vector<Ref<Widget>> found = Search(query, nullptr);
    // Splits at the last slash first and moves left while nothing is found. "Shop/3/10" is tried
    // as "10" within "Shop/3", then as "3/10" within "Shop". A leading slash never splits, which
    // also keeps `slash - 1` from wrapping around.
    for (size_t slash = query.rfind('/'); found.empty() && slash != std::string_view::npos && slash > 0;
         slash = query.rfind('/', slash - 1)) {
        const std::vector<Ref<Widget>> scopes = Matches(query.substr(0, slash));
        found = Search(query.substr(slash + 1), &scopes);
    }
    // Searched anew, the screen holds the same.
    return Current().matches.emplace(std::string{query}, std::move(found)).first->second;
}

// Tests the middle of the part that is on the screen, so a widget half outside can still be
// touched. Gives nothing when no part is on the screen or something else takes the touch.
std::optional<Vec2> TouchPoint(const Widget& widget)
{
    const Rect bounds = widget.ScreenBounds().Within({{}, Screen::Size()});
    const Vec2 point = bounds.Center();
    const Ref<Widget> hit = bounds.IsEmpty() ? nullptr : TouchRouter::HitTest(point);
    if (!hit)
        return std::nullopt;
    const bool handles = std::ranges::any_of(hit->GetObject().GetComponents<Component>(), [](const auto& component) {
        return dynamic_cast<const TouchHandler*>(&*component) != nullptr;
    });
    // The touch may land on a child of the widget, or on an ancestor that handles touches, as when
    // the query names the label of a button. An ancestor without a handler does not count.
    const bool reaches =
        hit->GetObject().IsWithin(widget.GetObject()) || (handles && widget.GetObject().IsWithin(hit->GetObject()));
    return reaches ? std::optional{point} : std::nullopt;
}

// Keeps the order of the queries, and a widget that answers two of them is listed twice.
// `passOver` may be null.
std::vector<InReach> Reachable(std::initializer_list<std::string_view> queries, bool (*passOver)(const Widget&))
{
    std::vector<InReach> reachable;
    for (std::string_view query : queries) {
        for (const Ref<Widget>& match : Matches(query)) {
            if (passOver && passOver(*match))
                continue;
            if (const std::optional<Vec2> point = TouchPoint(*match))
                reachable.push_back({*point, match->GetObject().Path()});
        }
    }
    return reachable;
}

// Climbs to the top, since a moving ancestor carries the widget along. Only tweens that run once
// count: a looping one does not end, and waiting for it would not either.
bool IsAtRest(const Widget& widget)
{
    for (Ref<SceneObject> object = widget.GetObject(); object; object = object->Parent()) {
        for (const Ref<Tween>& tween : object->GetComponents<Tween>()) {
            if (tween->IsEnabled() && tween->loop == TweenLoop::Once)
                return false;
        }
        if (const Ref<ScrollView> view = object->GetComponent<ScrollView>();
            view && view->IsEnabled() && view->IsMoving())
            return false;
    }
    return true;
}

// Takes the caret's distance from the middle of the box as half the width, which suits centred
// text with the caret at its end. With a box 200 units wide shown on 100 pixels, a caret 60 units
// from the middle and a font size of 40, the result is 60 by 20 pixels. The box must have a width,
// as the scale is divided by it.
Rect LettersOf(const Label& label)
{
    const Rect box = label.LocalBounds();
    const Rect screen = label.ScreenBounds();
    const float scale = screen.Size().x / box.Size().x;
    const Vec2 half = Vec2{label.Caret().max.x - box.Center().x, label.FontSize() / 2} * scale;
    return {screen.Center() - half, screen.Center() + half};
}

std::string TextIn(const Widget& widget)
{
    std::vector<std::string> texts;
    for (const Ref<Label>& label : widget.GetObject().GetComponentsInChildren<Label>())
        texts.push_back(label->PlainText());
    // Empty labels would otherwise leave double blanks in the joined text.
    std::erase(texts, "");
    return Join(texts, " ");
}

std::vector<std::string> Blemishes()
{
    std::vector<std::string> blemishes;
    for (const ShownWidget& shown : Shown()) {
        if (const std::string fault = FaultOf(shown); !fault.empty())
            blemishes.push_back(PathOf(*shown.widget) + " " + fault);
    }
    return blemishes;
}

std::string Tree()
{
    std::string text;
    for (const Ref<UIRoot>& root : UIRoot::All())
        Describe(*root, 0, text);
    return text;
}

} // namespace screen_reader
