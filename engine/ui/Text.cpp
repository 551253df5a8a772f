/*
 * Breaks a string into lines that fit a rect and turns them into textured quads. populate() drives
 * each draw: layout() wraps the text and fixes its size and first baseline, emitAll() places the
 * glyphs and their effect copies through emit(), and the quads go to the caller's draw list. Both
 * halves are cached: layout() returns early while its inputs match, and layoutVersion_ tells
 * populate() when the stored quads are out of date. emit() reads lines_, resolvedSize_ and
 * firstBaseline_, so a layout must come first.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace hl::ui {

// 'q' (113) becomes 'Q' (81); code points outside a-z pass unchanged. Wrapping and drawing both
// read through here, so line widths match the capitals shown.
uint32_t Text::drawnAt(size_t& i) const {
    const uint32_t cp = decodeUtf8(text, i);
    return upperCase && cp >= 'a' && cp <= 'z' ? cp - ('a' - 'A') : cp;
}

// Greedy wrap over byte offsets. With 10-unit glyphs and maxWidth 50, "go fast" overflows at 's'
// (50 + 10): the line [0, 2) is stored, lineStart becomes 3 and width restarts at 20 for "fa".
// Empty text still yields one empty line. Returns false if a line stays too wide.
bool Text::wrapLines(const Font& font, float size, float maxWidth, std::vector<Line>& out) const {
    out.clear();
    bool fits = true;
    size_t lineStart = 0, breakAt = std::string::npos;
    float width = 0, widthAtBreak = 0;
    const float limit = maxWidth + 0.01f;
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        uint32_t cp = drawnAt(i);
        if (cp == '\n') {
            out.push_back({lineStart, at, width});
            lineStart = i, breakAt = std::string::npos, width = 0;
            continue;
        }
        float adv = font.advance(cp, size, bold);
        // A space never triggers a break itself, so it may hang past the limit; the second pass
        // trims it.
        if (cp == ' ') {
            breakAt = at;
            widthAtBreak = width;
        } else if (width + adv > limit && at > lineStart) {
            if (wrap && breakAt != std::string::npos) {
                // Break at the last space; the space itself is dropped.
                out.push_back({lineStart, breakAt, widthAtBreak});
                lineStart = breakAt + 1;
                width = 0;
                for (size_t k = lineStart; k < at;)
                    width += font.advance(drawnAt(k), size, bold);
                breakAt = std::string::npos;
            } else if (wrap) {
                // One word wider than the rect: cut it.
                out.push_back({lineStart, at, width});
                // The glyph at this offset opens the next line. The test at > lineStart above
                // guarantees that the cut line is not empty.
                lineStart = at;
                width = 0;
                breakAt = std::string::npos;
            } else {
                fits = false;
            }
        }
        width += adv;
    }
    out.push_back({lineStart, text.size(), width});
    for (auto& l : out) {
        // Trailing spaces do not count against the width.
        float w = 0, wNoTrail = 0;
        for (size_t k = l.begin; k < l.end;) {
            uint32_t cp = drawnAt(k);
            w += font.advance(cp, size, bold);
            if (cp != ' ') wNoTrail = w;
        }
        l.width = wNoTrail;
        if (l.width > limit) fits = false;
    }
    return fits;
}

float Text::blockHeight(const Font& font, float size, size_t lineCount) const {
    // Steps count between baselines, so lineSpacing has no effect on a single line.
    if (lineCount == 0) return 0;
    return float(lineCount - 1) * font.lineHeight(size, bold) * lineSpacing + font.ascent(size, bold) -
           font.descent(size, bold);
}

float Text::layout() {
    auto* ui = UiSystem::instance();
    auto* rt = rectTransform();
    if (!ui || !rt) return fontSize;
    const Font& font = ui->font();
    Rect r = rt->rect();
    // The alignment places the block and capitals change the advances: both count as a change.
    const float flags = float(wrap) + 2 * float(bestFit) + 4 * float(upperCase) + 8 * float(int(alignment));
    float key[8] = {fontSize, float(bold), r.size.x, r.size.y, flags, minSize, maxSize, lineSpacing};
    // laidFont_ starts null, so the first call cannot return here.
    if (laidFont_ == &font && laidText_ == text && std::equal(key, key + 8, laidKey_)) return resolvedSize_;

    float size = fontSize;
    if (bestFit) {
        // The largest whole size that fits, found by bisection; minSize if nothing fits.
        int lo = int(std::ceil(std::max(minSize, 1.0f))), hi = int(std::floor(std::max(maxSize, float(lo))));
        // From 10 to 96 with 40 the largest that fits, mid goes 53, 31, 42, 36, 39, 40, 41 and
        // best ends at 40. This relies on smaller sizes fitting whenever a larger one does.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            bool ok = wrapLines(font, float(mid), r.size.x, lines_) &&
                      blockHeight(font, float(mid), lines_.size()) <= r.size.y + 0.01f;
            if (ok)
                best = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
        size = float(best);
    }
    // lines_ still holds the last size tried, 41 in that example, so wrap again at the chosen one.
    wrapLines(font, size, r.size.x, lines_);
    resolvedSize_ = size;

    // Place the block by the alignment.
    glm::vec2 f = anchorFraction(alignment);
    // With f.y = 0.5, a 100-unit rect and a 40-unit block, top sits 30 below the rect's upper
    // edge.
    float h = blockHeight(font, size, lines_.size());
    float top = r.max().y - (r.size.y - h) * (1 - f.y);
    float widest = 0;
    for (auto& l : lines_)
        widest = std::max(widest, l.width);
    bounds_ = {{r.min.x + (r.size.x - widest) * f.x, top - h}, {widest, h}};
    firstBaseline_ = {r.min.x, top - font.ascent(size, bold)};

    laidText_ = text;
    std::copy(key, key + 8, laidKey_);
    laidFont_ = &font;
    layoutVersion_++;
    return size;
}

float Text::preferredWidth() const {
    auto* ui = UiSystem::instance();
    return ui ? ui->font().measure(text, fontSize, bold).x : 0;
}
float Text::preferredHeight() const {
    auto* ui = UiSystem::instance();
    return ui ? ui->font().measure(text, fontSize, bold).y : 0;
}

void Text::emit(const DrawContext& ctx, glm::vec2 offset, const glm::vec4& color) const {
    const Font& font = *ctx.font;
    float size = resolvedSize_;
    int bake = font.bakeIndexFor(size * ctx.pixelsPerUnit);
    // Baked pixels to canvas units: a size of 36 drawn from a bake of 48 would give 0.75.
    float k = size / float(Font::kBakedSizes[size_t(bake)]);
    glm::vec2 f = anchorFraction(alignment);
    Rect r = ctx.rect;
    float lineStep = font.lineHeight(size, bold) * lineSpacing;
    glm::vec2 pen0 = firstBaseline_ + offset;
    for (size_t li = 0; li < lines_.size(); li++) {
        const Line& line = lines_[li];
        glm::vec2 pen{pen0.x + (r.size.x - line.width) * f.x, pen0.y - float(li) * lineStep};
        // Start each line on a whole screen pixel so glyphs at their baked size stay sharp.
        glm::vec2 screenPen = ctx.toScreen.apply(pen);
        // One shift serves the whole line: a pen at 10.3 moves by -0.3, and the spacing inside the
        // line is kept.
        glm::vec2 snap = glm::round(screenPen) - screenPen;
        for (size_t i = line.begin; i < line.end;) {
            uint32_t cp = drawnAt(i);
            if (cp != ' ') {
                const Font::Glyph& g = font.glyph(cp, bold, bake);
                glm::vec2 lo = pen + g.offset0 * k, hi = pen + g.offset1 * k;
                glm::vec2 p[4] = {ctx.toScreen.apply(lo) + snap, ctx.toScreen.apply({hi.x, lo.y}) + snap,
                                  ctx.toScreen.apply(hi) + snap, ctx.toScreen.apply({lo.x, hi.y}) + snap};
                // The corners run from the lower left round to the upper left; v is swapped
                // because it grows downwards in the texture.
                glm::vec2 uv[4] = {{g.uv0.x, g.uv1.y}, g.uv1, {g.uv1.x, g.uv0.y}, g.uv0};
                ctx.list->addQuad(ctx.fontTexture, p, uv, color, ctx.clip);
            }
            pen.x += font.advance(cp, size, bold);
        }
    }
}

void Text::emitAll(const DrawContext& ctx, const glm::vec4& c) const {
    // Effect copies go in first so the text covers them. An outline costs eight extra quads per
    // glyph, a shadow one.
    if (effect != Effect::None) {
        glm::vec4 ec = effectColor;
        ec.a *= c.a;
        glm::vec2 d = effectDistance;
        if (effect == Effect::Shadow) {
            emit(ctx, d, ec);
        } else {
            for (glm::vec2 o :
                 {glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y),
                  glm::vec2(d.x, 0), glm::vec2(-d.x, 0), glm::vec2(0, d.y), glm::vec2(0, -d.y)})
                emit(ctx, o, ec);
        }
    }
    emit(ctx, {0, 0}, c);
}

void Text::populate(const DrawContext& ctx) {
    if (text.empty() || !ctx.font) return;
    // Runs before the key is filled, because layoutVersion_ covers text, size and wrapping there.
    layout();
    glm::vec4 c = drawColor(ctx.alpha);
    if (c.a <= 0) return;
    GeometryKey key;
    key.toScreenX = ctx.toScreen.x, key.toScreenY = ctx.toScreen.y, key.toScreenT = ctx.toScreen.t;
    key.rect = ctx.rect;
    key.clip = ctx.clip;
    key.color = c;
    key.effectColor = effectColor;
    key.effectDistance = effectDistance;
    key.pixelsPerUnit = ctx.pixelsPerUnit;
    key.effect = int(effect);
    key.alignment = int(alignment);
    key.upperCase = upperCase;
    key.texture = ctx.fontTexture;
    key.font = ctx.font;
    key.layout = layoutVersion_;
    if (!geometryValid_ || !(key == geometryKey_)) {
        // Same context, but the quads land in geometry_, where later frames can copy them.
        DrawContext local = ctx;
        local.list = &geometry_;
        geometry_.clear();
        emitAll(local, c);
        geometryKey_ = key;
        geometryValid_ = true;
    }
    ctx.list->appendQuads(ctx.fontTexture, geometry_.vertices.data(), geometry_.vertices.size() / 4, ctx.clip);
}

} // namespace hl::ui
