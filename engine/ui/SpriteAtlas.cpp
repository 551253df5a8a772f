/*
 * Packs sprites that are painted by code into one RGBA image and looks them up by name. The order
 * of calls matters: add() queues sizes and painters, build() gives each sprite a place and texture
 * coordinates, and the first image() call runs paint(), which fills the pixels from the bake cache
 * or the painters. pending_ and placed_ carry the work from build() to paint() and share one
 * index. Lookups need only build(), since they read sprites_ and not the pixels.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/BakeCache.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace hl::ui {
namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2; // texels around each sprite so filtering never reads a neighbour

// 0.5 becomes 127.5 and rounds to 128. The clamp comes first so a painter's overshoot cannot wrap
// around in the byte.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

#ifndef HL_SPRITE_PAINTERS
#define HL_SPRITE_PAINTERS "unhashed"
#endif

void SpriteAtlas::add(std::string name, int width, int height, glm::vec4 border, Painter paint) {
    pending_.push_back({std::move(name), std::max(width, 1), std::max(height, 1), border, std::move(paint)});
}

void SpriteAtlas::build(uint64_t cacheKey) {
    cacheKey_ = cacheKey;
    // The checker for missing names goes first so missing() is always valid.
    pending_.insert(pending_.begin(), Pending{"missing", 16, 16, glm::vec4(0), [](glm::vec2 p) {
                                                  // Squares of 4 by 4 pixels: p = (4.5, 0.5) gives 1 +
                                                  // 0, odd, so magenta; (0.5, 0.5) gives 0, so black.
                                                  bool odd = (int(p.x) / 4 + int(p.y) / 4) % 2;
                                                  return odd ? glm::vec4(1, 0, 1, 1) : glm::vec4(0, 0, 0, 1);
                                              }});
    // Shelf packing, tallest first.
    std::vector<size_t> order(pending_.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = i;
    // Sorts indices, so pending_ keeps the order of adding. The stable sort packs equal heights
    // the same way each time, which cached pixels rely on.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pending_[a].h > pending_[b].h; });
    std::vector<glm::ivec2> at(pending_.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (size_t i : order) {
        auto& p = pending_[i];
        // With 128-pixel sprites x runs from 2 in steps of 132 up to 794; at 926 the next would
        // end past 1024, so a shelf holds seven.
        if (x + p.w + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + 2 * kPadding;
            shelf = 0;
        }
        at[i] = {x, y};
        x += p.w + 2 * kPadding;
        shelf = std::max(shelf, p.h);
    }
    int height = 64;
    // A lone 128-pixel shelf needs 2 + 128 + 4 = 134 rows, so the height doubles from 64 to 256.
    while (height < y + shelf + 2 * kPadding)
        height *= 2;

    image_.width = kAtlasWidth;
    image_.height = height;
    sprites_.clear();
    sprites_.reserve(pending_.size());
    for (size_t i = 0; i < pending_.size(); i++) {
        auto& p = pending_[i];
        Sprite s;
        s.name = p.name;
        s.size = {float(p.w), float(p.h)};
        s.border = p.border;
        s.uv0 = {float(at[i].x) / float(kAtlasWidth), float(at[i].y) / float(height)};
        s.uv1 = {float(at[i].x + p.w) / float(kAtlasWidth), float(at[i].y + p.h) / float(height)};
        sprites_.push_back(std::move(s));
    }
    placed_ = std::move(at);
}

void SpriteAtlas::paint() {
    const int height = image_.height;
    const size_t bytes = size_t(kAtlasWidth) * size_t(height) * 4;
    std::string cached;
    if (cacheKey_ && BakeCache::load("sprite-atlas", cacheKey_, cached)) {
        // Size is the only property compared here; telling apart two images of equal size is left
        // to the key.
        if (cached.size() == bytes) {
            image_.rgba.assign(cached.begin(), cached.end());
            pending_.clear();
            return;
        }
        Log::warning("cache: the sprite atlas has another size; painting it again");
    }
    image_.rgba.assign(bytes, 0);
    const std::vector<glm::ivec2>& at = placed_;
    for (size_t i = 0; i < pending_.size(); i++) {
        auto& p = pending_[i];
        for (int py = 0; py < p.h; py++)
            for (int px = 0; px < p.w; px++) {
                // For a 16-pixel-high sprite placed at row 2, py = 0 lands in row 17 and py = 15
                // in row 2.
                glm::vec4 c = p.paint({float(px) + 0.5f, float(py) + 0.5f});
                // Row 0 of the image is the top, sprite y runs up.
                size_t o = (size_t(at[i].y + p.h - 1 - py) * size_t(kAtlasWidth) + size_t(at[i].x + px)) * 4;
                image_.rgba[o + 0] = toByte(c.r);
                image_.rgba[o + 1] = toByte(c.g);
                image_.rgba[o + 2] = toByte(c.b);
                image_.rgba[o + 3] = toByte(c.a);
            }
        // Repeat the edge texels into the padding so filtering at the sprite's border reads its own
        // colour rather than the empty gap.
        for (int py = -kPadding; py < p.h + kPadding; py++)
            for (int px = -kPadding; px < p.w + kPadding; px++) {
                if (px >= 0 && px < p.w && py >= 0 && py < p.h) continue;
                // py counts image rows here, unlike in the loop above. Clamping picks the nearest
                // edge texel: px = -2, py = -2 copies the corner (0, 0).
                int sx = std::clamp(px, 0, p.w - 1), sy = std::clamp(py, 0, p.h - 1);
                int dx = at[i].x + px, dy = at[i].y + py;
                if (dx < 0 || dy < 0 || dx >= kAtlasWidth || dy >= height) continue;
                size_t from = (size_t(at[i].y + sy) * size_t(kAtlasWidth) + size_t(at[i].x + sx)) * 4;
                size_t to = (size_t(dy) * size_t(kAtlasWidth) + size_t(dx)) * 4;
                for (int k = 0; k < 4; k++)
                    image_.rgba[to + size_t(k)] = image_.rgba[from + size_t(k)];
            }
    }
    pending_.clear();
    if (cacheKey_)
        BakeCache::store("sprite-atlas", cacheKey_,
                         std::string_view(reinterpret_cast<const char*>(image_.rgba.data()), image_.rgba.size()));
}

// Linear search in the order of adding, so the first of two equal names wins. The pointer lasts
// until build() refills sprites_.
const Sprite* SpriteAtlas::find(std::string_view name) const {
    for (auto& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

const Sprite& SpriteAtlas::get(std::string_view name) const {
    if (auto* s = find(name)) return *s;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        // The length is passed because a string_view need not end in a null.
        Log::warning("ui: no sprite named '%.*s'; drawing the checker", int(name.size()), name.data());
    }
    return missing();
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (auto& s : sprites_)
        out.push_back(s.name);
    return out;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::builtIn() {
    static std::shared_ptr<const SpriteAtlas> atlas = [] {
        // Everything has to be added before build(), which packs only what is pending.
        auto a = std::make_shared<SpriteAtlas>();
        addInterfaceShapes(*a);
        addInterfaceIcons(*a);
        // The build hashes the painters' sources (HL_SPRITE_PAINTERS).
        a->build(fnv1a64(HL_SPRITE_PAINTERS));
        return a;
    }();
    return atlas;
}

} // namespace hl::ui
