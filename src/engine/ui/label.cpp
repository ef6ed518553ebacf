/*
 * Shapes a text, finds the size at which it fits its frame and paints it letter by letter. A
 * setter that changes the text calls `_Reflow`, which marks the block as outdated; `NaturalSize`
 * then assigns it anew, and `OnSized` chooses size, line breaks and truncation. Drawing and the
 * caret only read what `OnSized` left in `_block`, `_shownSize` and `_lineShare`, so layout has to
 * run before them. Block measures are in ems and are multiplied by the letter size to get
 * interface units.
 */
#include "engine/ui/label.h"

#include "engine/ui/atlas.h"
#include "engine/ui/font.h"
#include "engine/ui/layout.h"
#include "engine/ui/painter.h"
#include "engine/ui/ui_root.h"

namespace engine {

ENGINE_REGISTER(Label);

namespace {

constexpr float kUnlimited = 1e9f;
constexpr float kSmallestShare = 0.6f;
constexpr float kSmallestSize = 11;
/// The fewest pixels of the screen a letter is drawn in. A screen smaller than the interface counts it would otherwise
/// scale the small texts (badges, counters, captions) and the shrunk ones down to where neither Latin nor Hangul reads.
constexpr float kLegiblePixels = 12;
constexpr float kShrinkStep = 0.5f;
/// The blank above the first line and below the last, in ems, which may stick out.
constexpr float kLeading = 0.25f;
// Tolerated excess, so that a rounding error does not force a smaller size.
constexpr float kSlack = 0.1f;

/// Large glyphs come in few sizes, so that a text that grows or shrinks does not flood the atlas.
int GlyphPixelSize(float exact)
{
    constexpr int kFineUpTo = 48;
    constexpr int kCoarseStep = 16;
    constexpr int kLargest = 192;
    const int pixels = std::clamp(RoundToInt(exact), 1, kLargest);
    // 48 stays 48, while 49 becomes (49 + 15) / 16 * 16 = 64. The lower bound of 1 above keeps
    // `_DrawText` from dividing by zero.
    return pixels <= kFineUpTo ? pixels : (pixels + kCoarseStep - 1) / kCoarseStep * kCoarseStep;
}

} // namespace

Label::Label()
{
    _block.KeepRoom(kKeptLetters, kKeptLines);
}

std::string Label::Text() const
{
    return text.key.empty() ? literal : Localization::Get(text.key);
}

std::string_view Label::_ShownText(std::string& localized) const
{
    // The view points into `literal` or into the caller's string, so `localized` has to outlive
    // its use.
    if (text.key.empty())
        return literal;
    localized = Localization::Get(text.key);
    return localized;
}

void Label::SetText(std::string value)
{
    // Setting the same text in every frame costs no new layout. With a key set the text is always
    // replaced, even by equal words.
    if (text.key.empty() && value == literal)
        return;
    text = {};
    literal = std::move(value);
    _Reflow();
}

void Label::SetKey(std::string key)
{
    if (!key.empty() && key == text.key)
        return;
    text = {std::move(key)};
    literal.clear();
    _Reflow();
}

std::string Label::PlainText() const
{
    // A block of its own, because `_block` may have been cut short by `Truncate`.
    TextBlock whole;
    whole.Assign(Text(), bold, markup);
    return whole.Plain();
}

void Label::SetBold(bool value)
{
    if (std::exchange(bold, value) != value)
        _Reflow();
}

void Label::SetMarkup(bool value)
{
    if (std::exchange(markup, value) != value)
        _Reflow();
}

void Label::_Reflow()
{
    // An empty version equals no number, so the next `NaturalSize` assigns the text again.
    _blockVersion.reset();
    Invalidate();
}

bool Label::IsTruncated() const
{
    Layout::Update(*this);
    return _truncated;
}

Rect Label::Caret() const
{
    constexpr float kWidth = 2;
    Layout::Update(*this);
    const Vec2 pen = _PenOf(_block.Lines().size() - 1) + Vec2{_block.Lines().back().width * _shownSize, 0};
    // Reaches from 0.28 em below the baseline to 0.97 em above it. The width is in units and does
    // not grow with the letters.
    return {pen + Vec2{0, Font::kAscent - Font::kLineHeight} * _shownSize,
            pen + Vec2{kWidth, Font::kAscent * _shownSize}};
}

float Label::NaturalSize(int axis)
{
    // After a truncation `_block` lacks part of the text, so it is filled again before it is
    // measured.
    if (_blockVersion != Localization::Version() || std::exchange(_truncated, false)) {
        _blockVersion = Localization::Version();
        std::string localized;
        _block.Assign(_ShownText(localized), bold, markup);
    }
    const float full = _FullSize();
    // Height depends on the width when wrapping, so the frame's width must be settled before axis
    // 1 is asked for. A room of 200 units at size 20 breaks at 10 ems.
    _block.Break(axis == 1 && wrap ? PaddedFrame().Size().x / full : kUnlimited);
    return _block.Size()[axis] * full;
}

void Label::OnSized()
{
    const Ref<Widget> parent = ParentWidget();
    const Align placement = align != Align::Auto || !parent ? align : parent->TextAlign();
    _lineShare = placement == Align::Center ? 0.5f : placement == Align::Right ? 1 : 0;

    const float full = _FullSize();
    // A full size of 20 may shrink to 12, if the legible size is no more than that. A full size of
    // 10 lies under the floor of 11, so `min` leaves 10 as the only size tried.
    const float smallest = std::min(full, std::max({full * kSmallestShare, kSmallestSize, _LegibleSize()}));
    // A label without wrapping first tries every size unbroken, then starts again from the full
    // size with line breaks.
    for (const bool wrapped : {wrap, true}) {
        for (_shownSize = full; _shownSize >= smallest; _shownSize -= kShrinkStep) {
            if (_FitsAt(_shownSize, wrapped))
                return;
        }
    }

    _shownSize = smallest;
    const Vec2 room = PaddedFrame().Size() / smallest;
    // A room 30 units high at size 12 is 2.5 ems, and (2.5 + 0.25) / 1.25 = 2.2 gives two lines.
    // At least one line is kept, however low the room.
    const auto lines = static_cast<size_t>(std::max(1, FloorToInt((room.y + kLeading) / Font::kLineHeight)));
    // With room for one line the text is not wrapped, so that `Truncate` cuts it at the width and
    // not at a line break.
    _block.Break(lines > 1 ? room.x : kUnlimited);
    _truncated = _block.Lines().size() > lines || _block.Size().x > room.x + kSlack;
    if (_truncated)
        _block.Truncate(room.x, lines);
}

float Label::_FullSize() const
{
    return std::max(fontSize > 0 ? fontSize : kDefaultFontSize, _LegibleSize());
}

float Label::_LegibleSize() const
{
    const Widget* outer = this;
    while (outer && !outer->Type().Derives(UIRoot::StaticType()))
        outer = outer->ParentWidget().Get();
    // A root in the 3-D scene is as large as it is seen, whatever the screen.
    const auto* root = static_cast<const UIRoot*>(outer);
    // At 0.5 pixels per unit this is 24 units, more than the default size of 20, and at 2 it is 6.
    // Without a root around it there is no lower limit.
    return root && !root->IsInWorld() ? kLegiblePixels / UIRoot::PixelsPerUnit() : 0;
}

bool Label::_FitsAt(float letterSize, bool wrapped)
{
    const Vec2 room = PaddedFrame().Size();
    _block.Break(wrapped ? room.x / letterSize : kUnlimited);
    // The blank at the edges may stick out: a block 2.5 ems high needs only 2.25, or 45 units at
    // size 20.
    const Vec2 needed = (_block.Size() - Vec2{0, kLeading}) * letterSize;
    return needed.x <= room.x + kSlack && needed.y <= room.y + kSlack;
}

Label::EffectPasses Label::Passes() const
{
    const float x = effectDistance.x;
    const float y = effectDistance.y;
    // Indexed by `TextEffect`, so the counts follow its order, and the offsets are sorted so that
    // each effect uses a prefix of them.
    constexpr std::array<size_t, 4> kCounts{0, 1, 4, 8};
    return {{{{x, -y}, {-x, y}, {x, y}, {-x, -y}, {-x, 0}, {x, 0}, {0, y}, {0, -y}}},
            kCounts.at(static_cast<size_t>(effect))};
}

void Label::Draw(Painter& painter)
{
    const EffectPasses passes = Passes();
    // The copies go first, so that the text itself covers them.
    for (size_t i = 0; i < passes.count; ++i)
        _DrawText(painter, passes.offsets[i], true);
    _DrawText(painter, {}, false);
}

/// The start of a line's baseline. The block of lines is centred vertically.
Vec2 Label::_PenOf(size_t line) const
{
    const Rect frame = PaddedFrame();
    // In ems from the frame's centre down to the baseline: 0.97 - 0.625 = 0.345 for the first line
    // of a block 1.25 high.
    const float down = Font::kAscent + static_cast<float>(line) * Font::kLineHeight - _block.Size().y / 2;
    return {frame.min.x + (frame.Size().x - _block.Lines()[line].width * _shownSize) * _lineShare,
            frame.Center().y - down * _shownSize};
}

void Label::_DrawText(Painter& painter, Vec2 offset, bool isEffect) const
{
    const int pixelSize = GlyphPixelSize(_shownSize * painter.PixelScale());
    // Scales the glyph back to the exact size: one wanted at 50 pixels is fetched at 64 and drawn
    // smaller.
    const float unitsPerPixel = _shownSize / static_cast<float>(pixelSize);
    for (size_t line = 0; line < _block.Lines().size(); ++line) {
        Vec2 pen = painter.Snapped(_PenOf(line) + offset);
        for (const TextBlock::Letter& letter : _block.LettersOf(_block.Lines()[line])) {
            // Alpha is set to 1 here because `color.a` is multiplied in below; otherwise a label
            // at 0.5 would come out at 0.25.
            const Color ink = isEffect ? effectColor : letter.color.value_or(color.WithAlpha(1));
            // Spaces and control codes draw nothing but still move the pen.
            if (letter.code > U' ') {
                const AtlasPatch& glyph = Atlas::Glyph(letter.code, bold, pixelSize);
                painter.DrawQuad({pen + glyph.pixels.min * unitsPerPixel, pen + glyph.pixels.max * unitsPerPixel},
                                 glyph.uv, ink.WithAlpha(ink.a * color.a), {.texture = glyph.texture});
            }
            pen.x += letter.advance * _shownSize;
        }
    }
}

} // namespace engine
