#pragma once
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace hl::ui {

// A string in DejaVu Sans (or Sans Bold) laid out in its rect: alignment, line wrap, best fit,
// and an outline or drop shadow. Not a raycast target unless asked.
class Text : public Graphic {
public:
    enum class Effect { None, Outline, Shadow };

    std::string text;
    float fontSize = 36; // canvas units (pixels at 1080p)
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Drawn in capitals (a-z only) while `text` keeps its own case: titles quoted elsewhere.
    bool upperCase = false;
    float lineSpacing = 1;
    // Best fit: the largest size in [minSize, maxSize] whose wrapped lines fit the rect.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 96;
    Effect effect = Effect::None;
    glm::vec4 effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{2, -2};

    Text() { raycastTarget = false; }

    struct Line {
        size_t begin = 0, end = 0; // byte range in text
        float width = 0;
    };
    // Lays out for the current rect (also done when drawn); returns the size used.
    float layout();
    const std::vector<Line>& lines() const { return lines_; }
    float resolvedFontSize() const { return resolvedSize_; }
    // The block the lines take, in local units, as laid out.
    Rect textBounds() const { return bounds_; }
    // Unwrapped size of the text at fontSize.
    float preferredWidth() const;
    float preferredHeight() const;

    void populate(const DrawContext& ctx) override;

private:
    bool wrapLines(const Font& font, float size, float maxWidth, std::vector<Line>& out) const;
    // The code point at i as drawn, moving i past it.
    uint32_t drawnAt(size_t& i) const;
    float blockHeight(const Font& font, float size, size_t lineCount) const;
    void emit(const DrawContext& ctx, glm::vec2 offset, const glm::vec4& color) const;
    void emitAll(const DrawContext& ctx, const glm::vec4& color) const;

    // Everything the drawn glyphs depend on besides the layout: while it and the layout stay the
    // same, the last frame's quads are copied instead of placed glyph by glyph again.
    struct GeometryKey {
        glm::vec2 toScreenX{0}, toScreenY{0}, toScreenT{0};
        Rect rect;
        glm::ivec4 clip{0};
        glm::vec4 color{0}, effectColor{0};
        glm::vec2 effectDistance{0};
        float pixelsPerUnit = 0;
        int effect = 0, alignment = 0;
        bool upperCase = false;
        TextureId texture = 0;
        const Font* font = nullptr;
        uint64_t layout = 0;
        bool operator==(const GeometryKey&) const = default;
    };

    std::vector<Line> lines_;
    float resolvedSize_ = 0;
    Rect bounds_;
    glm::vec2 firstBaseline_{0};
    // What the last layout was made for, to skip unchanged frames.
    std::string laidText_;
    float laidKey_[8] = {};
    const Font* laidFont_ = nullptr;
    uint64_t layoutVersion_ = 0; // bumped by each layout that ran
    GeometryKey geometryKey_;
    bool geometryValid_ = false;
    DrawList2D geometry_; // the quads as last drawn, one batch
};

} // namespace hl::ui
