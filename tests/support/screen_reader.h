// What the player can tell by looking at the screen.
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/ui/geometry.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Widget;
} // namespace engine

namespace screen_reader {

/// Back to front; those scrolled out of view count too. Player describes the queries.
std::vector<engine::Ref<engine::Widget>> Matches(std::string_view query);
/// A point at which a touch reaches the widget, or the button that it is part of.
std::optional<engine::Vec2> TouchPoint(const engine::Widget& widget);
/// A widget that a touch reaches: where, and the path of its object.
struct InReach {
    engine::Vec2 point;
    std::string path;
};
/// Those of the matches of any of the queries that a touch reaches, less those that `passOver` names.
std::vector<InReach> Reachable(std::initializer_list<std::string_view> queries,
                               bool (*passOver)(const engine::Widget&) = nullptr);
/// Whether no tween or scroll view is about to move it.
bool IsAtRest(const engine::Widget& widget);

std::string TextIn(const engine::Widget& widget);
/// Where a centred label's letters are on the screen, which its box, made as wide as its row or for any number, is not.
engine::Rect LettersOf(const engine::Label& label);
std::vector<std::string> Blemishes();
std::string Tree();

} // namespace screen_reader
