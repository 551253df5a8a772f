/*
 * Turns a scene's UI hierarchy into placed rects, a 2D draw list and pointer hits. Each pass first
 * gathers the root canvases in sort order; layout then sizes groups from the leaves up and places
 * rects from the root down. Drawing and raycasting walk the same trees with the same placement and
 * clip helpers, so the graphic painted last is also the one a pointer hits. The canvas list is
 * shared state, refilled by every layout and raycast. Labels queue up separately until the next
 * draw list consumes them.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace hl::ui {
namespace {

UiSystem* gInstance = nullptr;

// Screen clip boxes: x, y, w, h; w == 0 no clip; w < 0 nothing visible.
glm::ivec4 intersectClip(glm::ivec4 clip, const Rect& r) {
    // Rounds outward so that a partly covered pixel stays visible: edges at 10.4 and 20.2 become
    // 10 and 21, a box 11 pixels wide.
    glm::ivec2 lo = glm::ivec2(glm::floor(r.min)), hi = glm::ivec2(glm::ceil(r.max()));
    if (clip.z < 0) return clip;
    if (clip.z != 0) {
        lo = glm::max(lo, glm::ivec2(clip.x, clip.y));
        hi = glm::min(hi, glm::ivec2(clip.x + clip.z, clip.y + clip.w));
    }
    // An empty overlap needs the -1 marker, because a width of 0 would read as no clip at all and
    // show everything.
    if (hi.x <= lo.x || hi.y <= lo.y) return {0, 0, -1, -1};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool insideClip(glm::ivec4 clip, glm::vec2 p) {
    if (clip.z == 0) return true;
    if (clip.z < 0) return false;
    return p.x >= float(clip.x) && p.y >= float(clip.y) && p.x <= float(clip.x + clip.z) &&
           p.y <= float(clip.y + clip.w);
}

// Upright bounding box of the four transformed corners. A rotated mask therefore clips to more
// than its own shape: a 100 x 100 square turned by 45 degrees gives a box about 141 on a side.
Rect screenBox(const Affine2& m, const Rect& r) {
    glm::vec2 c[4] = {m.apply(r.min), m.apply({r.max().x, r.min.y}), m.apply(r.max()),
                      m.apply({r.min.x, r.max().y})};
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo, hi - lo};
}

} // namespace

UiSystem::UiSystem(const std::string& fontDir) {
    font_ = Font::loadShared(fontDir + "/DejaVuSans.ttf", fontDir + "/DejaVuSans-Bold.ttf");
    sprites_ = SpriteAtlas::builtIn();
    canvases_.reserve(8);
    graphics_.reserve(8);
    labels_.resize(32);
    // Filled once here so that up to 32 labels of ordinary length need no allocation while frames
    // run; label() adds slots beyond that.
    for (auto& l : labels_)
        l.text.reserve(128);
    gInstance = this;
}

UiSystem::~UiSystem() {
    // A system that has already been replaced must not clear its successor's pointer. Destroying
    // the current one leaves no instance, even if an older system is still alive.
    if (gInstance == this) gInstance = nullptr;
}

UiSystem* UiSystem::instance() { return gInstance; }

const hl::Image& UiSystem::spriteAtlasImage() const { return sprites_->image(); }
const hl::Image& UiSystem::fontAtlasImage() const { return font_->image(); }

void UiSystem::setTextures(TextureId spriteAtlas, TextureId fontAtlas) {
    spriteTexture_ = spriteAtlas;
    fontTexture_ = fontAtlas;
}

void UiSystem::uploadTextures(const std::function<TextureId(const hl::Image&)>& upload) {
    if (!upload) return;
    // The two uploads are function arguments, so C++ leaves their order open; each id still ends
    // up with its own image.
    setTextures(upload(sprites_->image()), upload(font_->image()));
}

// Kept at 1 or more, so a window of 0 x 0 never hands the canvases an empty screen.
void UiSystem::setScreenSize(int width, int height) { screen_ = {std::max(width, 1), std::max(height, 1)}; }

// The list is sorted, so this is the scale of the canvas with the lowest sortOrder; 1 when no
// canvas has been collected.
float UiSystem::canvasScale() const { return canvases_.empty() ? 1.0f : canvases_.front()->scaleFactor(); }

void UiSystem::collectCanvases(Scene& scene) {
    lastScene_ = &scene;
    canvases_.clear();
    scene.findObjectsOfType<Canvas>(canvases_);
    // Only the roots of UI trees; a canvas under another one is part of its parent's tree.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [](Canvas* c) {
                                       // The search starts at the parent, otherwise the canvas
                                       // would find itself and no root would be left.
                                       auto* p = c->transform().parent();
                                       return p && p->gameObject().getComponentInParent<Canvas>();
                                   }),
                    canvases_.end());
    // Insertion sort: stable like std::stable_sort but without its temporary buffer (called every frame).
    for (size_t i = 1; i < canvases_.size(); i++)
        for (size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; j--)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (auto* c : canvases_)
        c->setScreenSize(screen_.x, screen_.y);
}

// Layout --------------------------------------------------------------------------------------

void UiSystem::fitLayouts(Transform& t) {
    // Children first: a column of rows needs the rows' sizes.
    for (auto* c : t.children())
        if (c->gameObject().activeInHierarchy()) fitLayouts(*c);
    if (auto* g = t.gameObject().getComponent<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->fitToContent();
}

// Top down, each rect placed in its parent's, as found after the parent's own placement: a layout
// group only moves its children, so nothing changes a parent's rect after it is placed.
void UiSystem::arrangeLayouts(Transform& t, const Rect& parentRect) {
    // The group moves its children before the loop below places them, so they land where this
    // frame's arrangement puts them.
    if (auto* g = t.gameObject().getComponent<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->arrange();
    // Children of a node without a RectTransform are placed against the reference rect. drawNode
    // and raycastNode stop at such a node, so its subtree is neither drawn nor hit.
    Rect rect = RectTransform::referenceRect();
    if (auto* rt = t.gameObject().getComponent<RectTransform>()) rect = rt->syncTransformIn(parentRect);
    for (auto* c : t.children())
        if (c->gameObject().activeInHierarchy()) arrangeLayouts(*c, rect);
}

void UiSystem::layout(Scene& scene) {
    collectCanvases(scene);
    for (auto* c : canvases_) {
        fitLayouts(c->transform());
        arrangeLayouts(c->transform(), RectTransform::referenceRect());
    }
}

// Frame ---------------------------------------------------------------------------------------

void UiSystem::update(Scene& scene) {
    // Layout comes first so that the scripted step and the routing both work on this frame's
    // rects; the step precedes routing so that its pointer changes can be routed in the same
    // frame.
    layout(scene);
    scripted_.step(*this, scene);
    router_.route(*this, scene);
}

// Where a node sits: a canvas root from its own layout, any other node inside its parent's rect.
static void placeNode(const RectTransform& rt, const Affine2& parent, const Rect& parentRect, Rect& rect,
                      Affine2& m) {
    // A root ignores the parent arguments, which is why both walks can start from a default matrix
    // and an empty rect.
    if (rt.rootCanvas()) {
        rect = rt.rect();
        m = rt.localToScreen();
    } else {
        glm::vec2 pivot;
        rt.placeIn(parentRect, rect, pivot);
        m = parent * rt.localPlacement(pivot);
    }
}

void UiSystem::drawNode(Transform& t, const Affine2& parent, const Rect& parentRect, glm::ivec4 clip,
                        float alpha, DrawList2D& out) {
    GameObject& go = t.gameObject();
    auto* rt = go.getComponent<RectTransform>();
    if (!rt) return;
    Rect rect;
    Affine2 m;
    placeNode(*rt, parent, parentRect, rect, m);
    if (auto* g = go.getComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Group alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, so once the product is 0
    // nothing below can show and the whole subtree is skipped.
    if (alpha <= 0) return;

    // Selectables first so their tints apply to this frame's graphics.
    for (auto& c : go.components())
        if (auto* s = componentCast<Selectable>(c.get()); s && s->isActiveAndEnabled()) s->applyTint();

    DrawContext ctx;
    ctx.list = &out;
    ctx.toScreen = m;
    ctx.rect = rect;
    // This is the clip inherited from above. The node's own mask narrows it only after its
    // graphics are drawn, so a mask cuts its children and not itself.
    ctx.clip = clip;
    ctx.alpha = alpha;
    // With uneven scaling the larger axis counts, so detail is chosen for the finer of the two.
    ctx.pixelsPerUnit = std::max(m.scaleX(), m.scaleY());
    ctx.font = font_.get();
    ctx.sprites = sprites_.get();
    ctx.fontTexture = fontTexture_;
    ctx.spriteTexture = spriteTexture_;
    for (auto& c : go.components())
        if (auto* g = componentCast<Graphic>(c.get()); g && g->isActiveAndEnabled()) g->populate(ctx);

    if (auto* mask = go.getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
        clip = intersectClip(clip, screenBox(m, rect));
        if (clip.z < 0) return;
    }
    for (auto* c : t.children())
        if (c->gameObject().activeInHierarchy()) drawNode(*c, m, rect, clip, alpha, out);
}

void UiSystem::buildDrawList(Scene& scene, DrawList2D& out) {
    out.clear();
    layout(scene);
    for (auto* c : canvases_)
        drawNode(c->transform(), {}, {}, {0, 0, 0, 0}, 1, out);

    // Debug labels: one line each, left-aligned at the top of their rect.
    for (size_t i = 0; i < labelCount_; i++) {
        const Label& l = labels_[i];
        int bake = font_->bakeIndexFor(l.size);
        float k = l.size / float(Font::kBakedSizes[size_t(bake)]);
        // The pen sits on the baseline, one ascent below the rect's top since y runs up, and is
        // rounded to whole pixels.
        glm::vec2 pen = glm::round(glm::vec2(l.rect.min.x, l.rect.max().y - font_->ascent(l.size, false)));
        // No increment here: decodeUtf8 moves j past each code point it reads.
        for (size_t j = 0; j < l.text.size();) {
            uint32_t cp = decodeUtf8(l.text, j);
            if (cp == '\n') {
                pen = {l.rect.min.x, std::round(pen.y - font_->lineHeight(l.size, false))};
                continue;
            }
            if (cp != ' ') {
                const Font::Glyph& g = font_->glyph(cp, false, bake);
                glm::vec2 lo = pen + g.offset0 * k, hi = pen + g.offset1 * k;
                glm::vec2 p[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
                // Corners run from the bottom left, while uv0 belongs to the glyph's top left, so
                // the two lower corners take uv1.y.
                glm::vec2 uv[4] = {{g.uv0.x, g.uv1.y}, g.uv1, {g.uv1.x, g.uv0.y}, g.uv0};
                out.addQuad(fontTexture_, p, uv, l.color);
            }
            pen.x += font_->advance(cp, l.size, false);
        }
    }
    // Only the count is reset; the slots keep their strings' capacity for the next frame.
    labelCount_ = 0;
}

void UiSystem::label(const Rect& screenRect, std::string_view text, float size, glm::vec4 color) {
    if (labelCount_ == labels_.size()) labels_.emplace_back();
    Label& l = labels_[labelCount_++];
    l.rect = screenRect;
    l.text.assign(text);
    l.size = size;
    l.color = color;
}

// Raycasts ------------------------------------------------------------------------------------

void UiSystem::raycastNode(Transform& t, const Affine2& parent, const Rect& parentRect, glm::ivec4 clip,
                           glm::vec2 point, GameObject*& hit) {
    GameObject& go = t.gameObject();
    auto* rt = go.getComponent<RectTransform>();
    if (!rt) return;
    // Switching blocksRaycasts off removes the whole subtree from hit testing, whatever a nested
    // group says. Alpha plays no part here, unlike in drawNode.
    if (auto* g = go.getComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->blocksRaycasts) return;
    Rect rect;
    Affine2 m;
    placeNode(*rt, parent, parentRect, rect, m);
    if (insideClip(clip, point)) {
        glm::vec2 local;
        // Testing in local space hits a rotated rect by its true shape rather than its bounding
        // box; a placement scaled to 0 cannot be inverted and is never hit.
        bool inside = m.inverseApply(point, local) && rect.contains(local);
        if (inside)
            for (auto& c : go.components())
                if (auto* g = componentCast<Graphic>(c.get());
                    g && g->raycastTarget && g->isActiveAndEnabled()) {
                    hit = &go; // later in draw order wins
                    break;
                }
    }
    if (auto* mask = go.getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
        clip = intersectClip(clip, screenBox(m, rect));
        if (clip.z < 0) return;
    }
    for (auto* c : t.children())
        if (c->gameObject().activeInHierarchy()) raycastNode(*c, m, rect, clip, point, hit);
}

GameObject* UiSystem::raycast(Scene& scene, glm::vec2 screenPoint) {
    // Canvases are looked up again each time: one may have gone since the last frame's layout.
    collectCanvases(scene);
    // There is no early exit: each later node or canvas overwrites the hit, so the canvas with the
    // highest sortOrder wins.
    GameObject* hit = nullptr;
    for (auto* c : canvases_)
        raycastNode(c->transform(), {}, {}, {0, 0, 0, 0}, screenPoint, hit);
    return hit;
}

// Automation ----------------------------------------------------------------------------------

void UiSystem::clickableButtons(Scene& scene, std::vector<std::string>& out) {
    layout(scene);
    std::vector<Button*> buttons;
    scene.findObjectsOfType<Button>(buttons);
    struct Entry {
        glm::vec2 centre;
        const std::string* name;
    };
    std::vector<Entry> found;
    for (auto* b : buttons) {
        if (!b->interactable) continue;
        auto* rt = b->getComponent<RectTransform>();
        if (!rt) continue;
        glm::vec2 c = rt->screenCenter();
        GameObject* hit = raycast(scene, c);
        // The topmost object may be a child such as the button's text, so the comparison is with
        // the object that would handle the click, not with the hit itself.
        if (hit && PointerRouter::handlerObject<IPointerClickHandler>(hit) == &b->gameObject())
            found.push_back({glm::round(c), &b->name()});
    }
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        // Greater y first, because y runs up. The centres were rounded so that buttons at 500.2
        // and 499.8 count as one row and sort by x.
        if (a.centre.y != b.centre.y) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    for (auto& e : found)
        out.push_back(*e.name);
}

} // namespace hl::ui
