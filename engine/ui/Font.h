#pragma once
#include "engine/render/DrawList2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hl::ui {

// DejaVu Sans regular and bold baked by stb_truetype into one alpha atlas at a few pixel sizes.
// Metrics are exact at every size (scaled from the font's own units), so measuring and layout do
// not depend on which baked size is drawn; drawing picks the baked size nearest the pixel size.
// Without a readable font file a placeholder of boxes stands in, with the same interface.
// The metrics are read at load; the atlas is baked when first drawn from (a run without a renderer
// never bakes it) and kept in the bake cache, keyed by the font files and the baker.
class Font {
public:
    static constexpr std::array<int, 5> kBakedSizes{24, 36, 48, 72, 96};

    // A glyph of one baked size: atlas uvs (v down from the atlas's first row) and the quad
    // relative to the pen on the baseline, in pixels of that size, y up.
    struct Glyph {
        glm::vec2 uv0{0}, uv1{0}; // top-left, bottom-right
        glm::vec2 offset0{0};     // bottom-left corner of the quad
        glm::vec2 offset1{0};     // top-right corner
    };

    // Loads both faces; logs an error and returns a placeholder font when a file cannot be used.
    static std::shared_ptr<const Font> load(const std::string& regularPath, const std::string& boldPath);
    // Shared by path so tests and tools do not bake twice.
    static std::shared_ptr<const Font> loadShared(const std::string& regularPath,
                                                  const std::string& boldPath);
    static std::shared_ptr<const Font> placeholder();

    bool isPlaceholder() const { return placeholder_; }
    const hl::Image& image() const {
        ensureAtlas();
        return image_;
    }

    // Metrics in pixels for an em size.
    float advance(uint32_t codepoint, float size, bool bold) const;
    float ascent(float size, bool bold) const;
    float descent(float size, bool bold) const; // negative
    float lineHeight(float size, bool bold) const;
    // Width of the widest line and height of all lines, no wrapping.
    glm::vec2 measure(std::string_view text, float size, bool bold) const;

    // The baked size to draw at a pixel size, and the glyph there.
    int bakeIndexFor(float pixelSize) const;
    const Glyph& glyph(uint32_t codepoint, bool bold, int bakeIndex) const;

    // Characters outside the baked set are drawn as this one.
    static constexpr uint32_t kFallback = '?';
    bool hasGlyph(uint32_t codepoint) const { return slotOf(codepoint) >= 0; }

private:
    struct Face {
        float ascent = 0.8f, descent = -0.2f, lineGap = 0.0f; // per em
        std::vector<float> advances;                          // per em, by slot
        std::vector<Glyph> glyphs;                            // slot + bake * slotCount
    };
    static const std::vector<uint32_t>& codepoints();
    int slotOf(uint32_t codepoint) const;
    bool readMetrics(std::vector<uint8_t> regular, std::vector<uint8_t> bold);
    void ensureAtlas() const {
        std::call_once(atlasOnce_, [this] { const_cast<Font*>(this)->makeAtlas(); });
    }
    void makeAtlas();
    bool packAtlas();
    bool loadAtlas(uint64_t key);
    void storeAtlas(uint64_t key) const;
    void buildPlaceholder();
    void buildPlaceholderAtlas();

    Face faces_[2];
    hl::Image image_;
    bool placeholder_ = false;
    std::vector<uint8_t> data_[2]; // the faces' files until the atlas is baked from them
    mutable std::once_flag atlasOnce_;
};

// Next codepoint of UTF-8 text; malformed bytes read as U+FFFD and advance by one.
uint32_t decodeUtf8(std::string_view text, size_t& i);

} // namespace hl::ui
