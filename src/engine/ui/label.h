#pragma once

#include "engine/ui/localization.h"
#include "engine/ui/text_block.h"
#include "engine/ui/widget.h"

namespace engine {

ENGINE_ENUM(TextEffect, None, Shadow, Outline, Outline8);

/// Shows a text, which may carry colour markup: "[00ff00]green[-]". When it is given less room than it needs, it
/// shrinks, then wraps, and at worst ends in an ellipsis. `align` places the lines. On a screen of few pixels it never
/// comes out smaller than a size that still reads.
class Label : public Widget {
public:
    static constexpr float kDefaultFontSize = 20;

    /// Made with room for a short text, so that one first shown in the middle of play, as a pooled copy is, and every
    /// number or name that fits, is shown without allocating.
    Label();

    /// With its markup.
    std::string Text() const;
    /// Shows the text as it stands.
    void SetText(std::string value);
    /// Shows the text of a key, in whatever the language is.
    void SetKey(std::string key);
    /// What a reader sees: no markup.
    std::string PlainText() const;

    /// Zero until something has set it.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { Change(fontSize, value); }
    void SetBold(bool value);
    void SetWrap(bool value) { Change(wrap, value); }
    /// Turn it off for what players type.
    void SetMarkup(bool value);
    Color EffectColor() const { return effectColor; }
    void SetEffectColor(Color value) { effectColor = value; }

    /// Whether some of the text had to be left out.
    bool IsTruncated() const;
    /// Just behind the last letter, in its own space.
    Rect Caret() const;

    /// Where the copies in the effect's colour go. Only the first `count` are drawn.
    struct EffectPasses {
        std::array<Vec2, 8> offsets;
        size_t count = 0;
    };
    virtual EffectPasses Passes() const;

protected:
    float NaturalSize(int axis) override;
    void OnSized() override;
    void Draw(Painter& painter) override;

    TextKey text;
    /// Shown as it stands when there is no key: a number, a sign, a sample.
    std::string literal;
    float fontSize = 0;
    bool bold = false;
    /// Breaks into lines rather than shrink.
    bool wrap = false;
    bool markup = true;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.7f};
    Vec2 effectDistance{1.5f, 1.5f};

private:
    /// Letters and lines that every label has room for from the start.
    static constexpr std::size_t kKeptLetters = 16;
    static constexpr std::size_t kKeptLines = 2;

    /// What it shows, with its markup, without copying it.
    std::string_view _ShownText(std::string& localized) const;
    /// Its text must be shaped again.
    void _Reflow();
    /// Its size, or larger where the screen would draw that too small to read.
    float _FullSize() const;
    /// The size below which it is too small to read on this screen.
    float _LegibleSize() const;
    bool _FitsAt(float letterSize, bool wrapped);
    Vec2 _PenOf(size_t line) const;
    void _DrawText(Painter& painter, Vec2 offset, bool isEffect) const;

    TextBlock _block;
    /// The version of the texts that `_block` was made under.
    std::optional<int> _blockVersion;
    float _shownSize = 0;
    float _lineShare = 0;
    bool _truncated = false;

    ENGINE_COMPONENT(Label, Widget, text, literal, fontSize, bold, wrap, markup, effect, effectColor, effectDistance)
};

} // namespace engine
