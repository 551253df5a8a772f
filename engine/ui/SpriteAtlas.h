#pragma once
#include "engine/render/DrawList2D.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hl::ui {

// A named rectangle of the sprite atlas. uv0 is the top-left texel corner and uv1 the bottom-right,
// with v running down from the atlas image's first row. border is the nine-slice margin in sprite
// pixels: left, bottom, right, top.
struct Sprite {
    std::string name;
    glm::vec2 uv0{0}, uv1{0};
    glm::vec2 size{0};
    glm::vec4 border{0};
};

// Sprites painted in code and packed into one RGBA image at start-up.
class SpriteAtlas {
public:
    // Paints one pixel: p is the pixel centre in sprite pixels from the bottom-left; returns
    // straight-alpha RGBA.
    using Painter = std::function<glm::vec4(glm::vec2 p)>;

    void add(std::string name, int width, int height, glm::vec4 border, Painter paint);
    // Packs everything added; the "missing" checker is always there. The pixels are painted when
    // the image is first asked for (a run without a renderer never paints them), or read from the
    // bake cache when `cacheKey` is not 0 and it holds this atlas.
    void build(uint64_t cacheKey = 0);

    const Sprite* find(std::string_view name) const;
    // The sprite by name; an unknown name logs a warning once and gives the magenta checker.
    const Sprite& get(std::string_view name) const;
    const Sprite& missing() const { return sprites_.front(); }
    const hl::Image& image() const {
        std::call_once(paintOnce_, [this] { const_cast<SpriteAtlas*>(this)->paint(); });
        return image_;
    }
    std::vector<std::string> names() const;

    // The game's interface sprites (icons and shapes), built once per process.
    static std::shared_ptr<const SpriteAtlas> builtIn();

private:
    struct Pending {
        std::string name;
        int w, h;
        glm::vec4 border;
        Painter paint;
    };
    void paint();
    std::vector<Pending> pending_;
    std::vector<glm::ivec2> placed_; // where each pending sprite goes, once built
    uint64_t cacheKey_ = 0;
    mutable std::once_flag paintOnce_;
    std::vector<Sprite> sprites_; // "missing" first
    mutable std::vector<std::string> warned_;
    hl::Image image_;
};

// Adds the icons and shapes of the interface (UiIcons.cpp, UiShapes.cpp).
void addInterfaceIcons(SpriteAtlas& atlas);
void addInterfaceShapes(SpriteAtlas& atlas);

} // namespace hl::ui
