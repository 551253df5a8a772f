/*
 * Draws a rectangle, plain or textured from the atlas, as one quad, a nine-slice grid or a partial
 * fill. populate is the way in: it resolves the sprite, fits the aspect and picks the path by
 * type; the paths end in ctx.quad or, for a partial radial fill, in a triangle fan added straight
 * to the draw list. Local y runs up while atlas v runs down, so the bottom of the rect is paired
 * with uv1.y throughout. The resolved sprite is cached between calls and looked up again when the
 * name or the atlas changes.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace hl::ui {

// Null means "draw a plain rectangle". The cache holds a pointer into the atlas, so the entry must
// stay at its address for as long as the name and atlas pointer still match.
const Sprite* Image::resolve(const SpriteAtlas* atlas) {
    if (sprite.empty() || !atlas) return nullptr;
    if (cached_ && cachedAtlas_ == atlas && cachedName_ == sprite) return cached_;
    cached_ = &atlas->get(sprite);
    cachedAtlas_ = atlas;
    cachedName_ = sprite;
    return cached_;
}

// Leaves the rect alone when there is no RectTransform, no UiSystem instance or no sprite name.
void Image::setNativeSize() {
    auto* rt = rectTransform();
    auto* ui = UiSystem::instance();
    if (!rt || !ui) return;
    if (auto* s = resolve(&ui->sprites())) rt->setSize(s->size);
}

void Image::populate(const DrawContext& ctx) {
    glm::vec4 c = drawColor(ctx.alpha);
    if (c.a <= 0) return;
    const Sprite* s = resolve(ctx.sprites);
    TextureId tex = s ? ctx.spriteTexture : 0;
    glm::vec2 uv0 = s ? s->uv0 : glm::vec2(0), uv1 = s ? s->uv1 : glm::vec2(1);
    glm::vec2 lo = ctx.rect.min, hi = ctx.rect.max();

    if (preserveAspect && s && s->size.x > 0 && s->size.y > 0) {
        // Fit the sprite's aspect inside the rect, centred.
        glm::vec2 size = hi - lo;
        // The smaller ratio wins so neither side overflows: a 100x50 sprite in a 200x200 rect
        // gives k = min(2, 4) = 2 and is drawn 200x100.
        float k = std::min(size.x / s->size.x, size.y / s->size.y);
        glm::vec2 fit = s->size * k, mid = (lo + hi) * 0.5f;
        lo = mid - fit * 0.5f;
        hi = mid + fit * 0.5f;
    }
    // Without a sprite or with all borders zero there is nothing to slice, and a sliced image
    // falls through to the single quad.
    if (type == Type::Sliced && s && s->border != glm::vec4(0)) {
        drawSliced(ctx, *s, lo, hi, c);
        return;
    }
    if (type == Type::Filled) {
        drawFilled(ctx, tex, uv0, uv1, lo, hi, c);
        return;
    }
    ctx.quad(tex, lo, hi, uv0, uv1, c);
}

void Image::drawSliced(const DrawContext& ctx, const Sprite& s, glm::vec2 lo, glm::vec2 hi,
                       const glm::vec4& c) {
    float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    glm::vec4 b = s.border / ppu; // left, bottom, right, top in local units
    glm::vec2 size = hi - lo;
    // Borders larger than the rect shrink together so the corners still meet.
    if (b.x + b.z > size.x && b.x + b.z > 0) {
        // Left and right borders of 30 in a rect 40 wide give k = 2/3: both become 20 and the
        // middle column has no width.
        float k = size.x / (b.x + b.z);
        b.x *= k, b.z *= k;
    }
    if (b.y + b.w > size.y && b.y + b.w > 0) {
        float k = size.y / (b.y + b.w);
        b.y *= k, b.w *= k;
    }
    glm::vec2 duv = (s.uv1 - s.uv0) / s.size; // per sprite pixel; v grows downwards
    float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
    float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
    // The uv cuts use the sprite's own border, not the scaled b, so a shrunken border still shows
    // all of its art, only squeezed.
    float us[4] = {s.uv0.x, s.uv0.x + s.border.x * duv.x, s.uv1.x - s.border.z * duv.x, s.uv1.x};
    float vs[4] = {s.uv1.y, s.uv1.y - s.border.y * duv.y, s.uv0.y + s.border.w * duv.y, s.uv0.y};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            // Cells without area are skipped, such as the column of a zero border or a middle that
            // collapsed above.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            ctx.quad(ctx.spriteTexture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]},
                     {us[i + 1], vs[j]}, c);
        }
}

void Image::drawFilled(const DrawContext& ctx, TextureId tex, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 lo,
                       glm::vec2 hi, const glm::vec4& c) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        if (amount >= 1)
            ctx.quad(tex, lo, hi, uv0, uv1, c);
        else
            drawRadial(ctx, tex, uv0, uv1, lo, hi, c, amount);
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        // Rect and uvs are cut by the same fraction, so the sprite is cropped and not squashed:
        // 0.25 of a rect 200 wide keeps 50 units and a quarter of the u range.
        float w = (hi.x - lo.x) * amount, du = (uv1.x - uv0.x) * amount;
        if (fillOrigin == 1)
            lo.x = hi.x - w, uv0.x = uv1.x - du;
        else
            hi.x = lo.x + w, uv1.x = uv0.x + du;
    } else {
        // v runs down the atlas: the bottom of the rect is uv1.y.
        float h = (hi.y - lo.y) * amount, dv = (uv1.y - uv0.y) * amount;
        if (fillOrigin == 1)
            lo.y = hi.y - h, uv1.y = uv0.y + dv;
        else
            hi.y = lo.y + h, uv0.y = uv1.y - dv;
    }
    ctx.quad(tex, lo, hi, uv0, uv1, c);
}

void Image::drawRadial(const DrawContext& ctx, TextureId tex, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 lo,
                       glm::vec2 hi, const glm::vec4& c, float amount) {
    // A fan from the centre through the rect's edge, with a vertex at every corner it passes.
    glm::vec2 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // A rect without area would make vertex divide by zero.
    if (half.x <= 0 || half.y <= 0) return;
    static const float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = 360.0f * amount;
    auto edgePoint = [&](float deg) {
        float r = glm::radians(deg);
        glm::vec2 d{std::cos(r), std::sin(r)};
        // The ray leaves the rect at whichever side it meets first, hence the smaller distance.
        // Directions nearly parallel to a side get a huge distance in place of a division by
        // almost zero.
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return mid + d * std::min(tx, ty);
    };
    glm::vec2 pts[7];
    int n = 0;
    pts[n++] = edgePoint(start);
    // Corners in sweep order.
    float offsets[4];
    glm::vec2 corners[4] = {{hi.x, hi.y}, {lo.x, hi.y}, {lo.x, lo.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; i++) {
        float a = glm::degrees(std::atan2(corners[i].y - mid.y, corners[i].x - mid.x));
        // Degrees from the start to this corner along the turn. Adding 720 keeps fmod's operand
        // positive. In a square filled clockwise from the bottom (-90), the bottom-left corner at
        // -135 gives 45 + 720 = 765, so 45; with amount 0.25 the sweep is 90 and only that corner
        // is passed.
        float off = std::fmod((a - start) * dir + 720.0f, 360.0f);
        offsets[i] = off;
    }
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4, [&](int a, int b) { return offsets[a] < offsets[b]; });
    for (int k : order)
        if (offsets[k] > 0 && offsets[k] < sweep) pts[n++] = corners[k];
    pts[n++] = edgePoint(start + dir * sweep);

    auto vertex = [&](glm::vec2 p) {
        glm::vec2 f = (p - lo) / (hi - lo);
        glm::vec2 uv{uv0.x + (uv1.x - uv0.x) * f.x, uv1.y + (uv0.y - uv1.y) * f.y};
        return DrawList2D::Vertex{ctx.toScreen.apply(p), uv, c};
    };
    // Start, at most four corners and end make six points, so at most five triangles or 15
    // vertices.
    DrawList2D::Vertex tris[18];
    int t = 0;
    DrawList2D::Vertex centre = vertex(mid);
    for (int i = 0; i + 1 < n; i++) {
        // Keep counter-clockwise winding on screen whichever way the fill turns.
        DrawList2D::Vertex a = vertex(pts[i]), b = vertex(pts[i + 1]);
        tris[t++] = centre;
        tris[t++] = fillClockwise ? b : a;
        tris[t++] = fillClockwise ? a : b;
    }
    ctx.list->addTriangles(tex, tris, size_t(t), ctx.clip);
}

} // namespace hl::ui
