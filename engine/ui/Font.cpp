/*
 * Loads a regular and a bold face, measures text with them and bakes their glyphs into one atlas
 * image. Loading reads only the metrics, kept per em so that they scale to any size; makeAtlas()
 * later fills the image and the glyph boxes from the bake cache or by packing. Both steps index
 * their tables by the slot that slotOf() gives a character, in the order of codepoints(). When a
 * file cannot be used, placeholder metrics and a hollow box stand in, so callers still get a font
 * that can be measured and drawn.
 */
#include "engine/ui/Font.h"

#include "engine/core/BakeCache.h"
#include "engine/core/Log.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>

namespace hl::ui {
namespace {

// An empty file counts as a failure, just like one that cannot be opened.
bool readBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

// The width is not written to the cache entry; loadAtlas() takes it from here and checks the
// stored pixel count against it.
constexpr int kAtlasWidth = 2048;

#ifndef HL_FONT_BAKER
// Without a hash from the build, the cache key changes only with the font files, not with the
// baking code.
#define HL_FONT_BAKER "unhashed"
#endif
constexpr std::string_view kCacheEntry = "font-atlas";

// stb_truetype trusts the file; a truncated or damaged one must be turned away before it reads
// past the end. Checks that the table directory and every table lie inside the data.
bool tablesInside(const std::vector<uint8_t>& d) {
    // Font files are big-endian. These readers do no bounds check, so the size tests below must
    // come before each use.
    auto u16 = [&](size_t o) { return uint32_t(d[o]) << 8 | d[o + 1]; };
    auto u32 = [&](size_t o) { return u16(o) << 16 | u16(o + 2); };
    if (d.size() < 12) return false;
    size_t tables = u16(4);
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (size_t i = 0; i < tables; i++) {
        size_t rec = 12 + i * 16;
        // The sum is taken in 64 bits: two 32-bit values near the top of their range would wrap
        // and pass the test.
        uint64_t offset = u32(rec + 8), length = u32(rec + 12);
        if (offset + length > d.size()) return false;
    }
    return true;
}

} // namespace

// Reads one character at i and moves i past it; i must be below s.size(). A bad lead byte, a
// cut-off sequence or a wrong continuation byte gives U+FFFD and moves on by one byte only, so
// decoding picks up again at the next valid character and a loop over the text always ends.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return uint8_t(s[k]); };
    uint8_t c = byte(i);
    if (c < 0x80) {
        i++;
        return c;
    }
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + size_t(len) > s.size()) {
        i++;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, len is 3 and the lead gives
    // 2; the next bytes make it 0x82 and then 0x20AC, the euro sign.
    uint32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; k++) {
        uint8_t b = byte(i + size_t(k));
        if ((b & 0xC0) != 0x80) {
            i++;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(len);
    return cp;
}

// The order is a contract with slotOf(): 95 ASCII characters, then 96 from Latin-1, then the
// extras. The find() drops 0x00D7, which the Latin-1 range already holds.
const std::vector<uint32_t>& Font::codepoints() {
    static const std::vector<uint32_t> list = [] {
        std::vector<uint32_t> v;
        for (uint32_t c = 32; c < 127; c++)
            v.push_back(c);
        for (uint32_t c = 160; c < 256; c++)
            v.push_back(c);
        // Punctuation the game's texts use, the euro sign and arrows.
        for (uint32_t c : {0x0152u, 0x0153u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u,
                           0x2026u, 0x20ACu, 0x2122u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x00D7u})
            if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
        return v;
    }();
    return list;
}

// The two ranges are computed directly and only the extras are searched. For example 233 gives 233
// - 160 + 95 = 168. Returns -1 for a character outside the list, which callers replace with
// kFallback.
int Font::slotOf(uint32_t cp) const {
    if (cp >= 32 && cp < 127) return int(cp - 32);
    if (cp >= 160 && cp < 256) return int(cp - 160 + 95);
    const auto& list = codepoints();
    for (size_t i = 95 + 96; i < list.size(); i++)
        if (list[i] == cp) return int(i);
    return -1;
}

std::shared_ptr<const Font> Font::load(const std::string& regularPath, const std::string& boldPath) {
    auto font = std::make_shared<Font>();
    std::vector<uint8_t> regular, bold;
    if (!readBytes(regularPath, regular)) {
        Log::error("font: cannot read %s; drawing text as boxes", regularPath.c_str());
        font->buildPlaceholder();
        return font;
    }
    if (!readBytes(boldPath, bold)) {
        Log::error("font: cannot read %s; bold text uses the regular face", boldPath.c_str());
        bold = regular;
    }
    // readMetrics() can fail after filling one face; buildPlaceholder() resets both, so no
    // half-read metrics remain.
    if (!font->readMetrics(std::move(regular), std::move(bold))) font->buildPlaceholder();
    return font;
}

std::shared_ptr<const Font> Font::loadShared(const std::string& regularPath, const std::string& boldPath) {
    static std::mutex m;
    // Kept for the whole run: a baked atlas is a few megabytes and costs a second to make.
    static std::map<std::string, std::shared_ptr<const Font>> cache;
    // Held during the load as well, so two threads asking for the same pair do not both read it. A
    // placeholder result is cached too: a missing file is not tried again in this run.
    std::lock_guard lock(m);
    std::string key = regularPath + "|" + boldPath;
    if (auto f = cache[key]) return f;
    auto f = load(regularPath, boldPath);
    cache[key] = f;
    return f;
}

std::shared_ptr<const Font> Font::placeholder() {
    auto font = std::make_shared<Font>();
    font->buildPlaceholder();
    return font;
}

bool Font::readMetrics(std::vector<uint8_t> regular, std::vector<uint8_t> bold) {
    data_[0] = std::move(regular);
    data_[1] = std::move(bold);
    const auto& cps = codepoints();
    const size_t slots = cps.size();
    stbtt_fontinfo info[2];
    // Both faces are checked before stb_truetype parses either of them.
    for (int f = 0; f < 2; f++) {
        if (!tablesInside(data_[f])) {
            Log::error("font: %s face is damaged or truncated; drawing text as boxes",
                       f ? "bold" : "regular");
            return false;
        }
    }
    for (int f = 0; f < 2; f++) {
        if (!stbtt_InitFont(&info[f], data_[f].data(), stbtt_GetFontOffsetForIndex(data_[f].data(), 0))) {
            Log::error("font: %s face is not a TrueType font; drawing text as boxes", f ? "bold" : "regular");
            return false;
        }
        Face& face = faces_[f];
        // Scaled to an em of one pixel, so every metric is a fraction of the em. In a face with
        // 2048 units per em, an advance of 1024 becomes 0.5, and advance() at size 32 returns 16.
        float em = stbtt_ScaleForMappingEmToPixels(&info[f], 1.0f);
        int asc, desc, gap;
        stbtt_GetFontVMetrics(&info[f], &asc, &desc, &gap);
        face.ascent = float(asc) * em;
        face.descent = float(desc) * em;
        face.lineGap = float(gap) * em;
        face.advances.resize(slots);
        for (size_t s = 0; s < slots; s++) {
            int adv, lsb;
            stbtt_GetCodepointHMetrics(&info[f], int(cps[s]), &adv, &lsb);
            face.advances[s] = float(adv) * em;
        }
        // Sized but not yet filled; the boxes come with the atlas.
        face.glyphs.assign(slots * kBakedSizes.size(), Glyph{});
    }
    placeholder_ = false;
    return true;
}

void Font::makeAtlas() {
    if (placeholder_) return; // made with the placeholder
    // The baker's sources are hashed by the build (HL_FONT_BAKER); the files themselves here.
    const auto bytes = [](const std::vector<uint8_t>& d) {
        return std::string_view(reinterpret_cast<const char*>(d.data()), d.size());
    };
    // The hashes are chained, so a change to the baker, the regular face or the bold face each
    // leads to another cache entry.
    const uint64_t key = fnv1a64(bytes(data_[1]), fnv1a64(bytes(data_[0]), fnv1a64(HL_FONT_BAKER)));
    // If packing fails, the boxes replace only the glyphs and the real metrics stay. That result
    // is not stored, so a later run tries to pack again.
    if (!loadAtlas(key)) {
        if (packAtlas())
            storeAtlas(key);
        else
            buildPlaceholderAtlas();
    }
    // Swapping with an empty vector gives the memory back, which clear() would not. The bytes
    // serve only the key and the packing, so nothing can be packed from this font afterwards.
    for (auto& d : data_)
        std::vector<uint8_t>().swap(d);
}

bool Font::loadAtlas(uint64_t key) {
    std::string bytes;
    if (!BakeCache::load(kCacheEntry, key, bytes)) return false;
    BakeReader in(bytes);
    const size_t glyphs = codepoints().size() * kBakedSizes.size();
    int32_t height = 0;
    std::vector<uint8_t> alpha;
    std::vector<Glyph> faceGlyphs[2];
    // The order of the reads must match storeAtlas(). Members are written only after every check
    // has passed, so a rejected entry leaves the font as it was.
    bool ok = in.get(height) && height > 0 && height <= 8192 &&
              in.getArray(alpha, uint64_t(kAtlasWidth) * 8192) && alpha.size() == size_t(kAtlasWidth) * size_t(height) &&
              in.getArray(faceGlyphs[0], glyphs) && in.getArray(faceGlyphs[1], glyphs) && in.atEnd() &&
              faceGlyphs[0].size() == glyphs && faceGlyphs[1].size() == glyphs;
    if (!ok) {
        Log::warning("cache: the font atlas did not read back; baking it again");
        return false;
    }
    image_.width = kAtlasWidth;
    image_.height = height;
    image_.rgba.assign(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); i++)
        image_.rgba[i * 4 + 3] = alpha[i];
    for (int f = 0; f < 2; f++)
        faces_[f].glyphs = std::move(faceGlyphs[f]);
    return true;
}

void Font::storeAtlas(uint64_t key) const {
    BakeWriter out;
    out.put(int32_t(image_.height));
    // Only alpha is stored, a quarter of the image: the colour channels are always 255 and
    // loadAtlas() fills them in again.
    std::vector<uint8_t> alpha(image_.rgba.size() / 4);
    for (size_t i = 0; i < alpha.size(); i++)
        alpha[i] = image_.rgba[i * 4 + 3];
    out.putArray(alpha);
    out.putArray(faces_[0].glyphs);
    out.putArray(faces_[1].glyphs);
    BakeCache::store(kCacheEntry, key, out.bytes);
}

bool Font::packAtlas() {
    const std::vector<uint8_t>* data[2] = {&data_[0], &data_[1]};
    const auto& cps = codepoints();
    const size_t slots = cps.size();
    // Pack every face and size; grow the atlas height until it fits.
    std::vector<int> cpInts(cps.begin(), cps.end());
    // Laid out by face, then baked size, then slot. The copy into each face's glyphs below uses
    // the same order without the face.
    std::vector<stbtt_packedchar> packed(slots * kBakedSizes.size() * 2);
    // Each height starts over with a blank bitmap and a new packer: 1024, 2048, 4096, then 8192,
    // the same limit that loadAtlas() accepts.
    for (int height = 1024; height <= 8192; height *= 2) {
        std::vector<uint8_t> alpha(size_t(kAtlasWidth) * size_t(height));
        stbtt_pack_context pc;
        // The padding of 2 pixels keeps filtered sampling of one glyph from picking up its
        // neighbour.
        if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasWidth, height, 0, 2, nullptr)) return false;
        bool ok = true;
        for (int f = 0; f < 2 && ok; f++) {
            std::vector<stbtt_pack_range> ranges(kBakedSizes.size());
            for (size_t b = 0; b < kBakedSizes.size(); b++) {
                auto& r = ranges[b];
                r = {};
                // STBTT_POINT_SIZE makes the size mean the em, not ascent to descent, so the baked
                // glyphs agree with the per-em advances from readMetrics().
                r.font_size = STBTT_POINT_SIZE(float(kBakedSizes[b]));
                r.array_of_unicode_codepoints = cpInts.data();
                r.num_chars = int(slots);
                r.chardata_for_range = &packed[(size_t(f) * kBakedSizes.size() + b) * slots];
            }
            ok = stbtt_PackFontRanges(&pc, data[f]->data(), 0, ranges.data(), int(ranges.size())) != 0;
        }
        // Also needed when the glyphs did not fit, since it frees the packer's memory.
        stbtt_PackEnd(&pc);
        if (!ok) continue;

        image_.width = kAtlasWidth;
        image_.height = height;
        image_.rgba.assign(alpha.size() * 4, 255);
        for (size_t i = 0; i < alpha.size(); i++)
            image_.rgba[i * 4 + 3] = alpha[i];
        for (int f = 0; f < 2; f++)
            for (size_t b = 0; b < kBakedSizes.size(); b++)
                for (size_t s = 0; s < slots; s++) {
                    const auto& p = packed[(size_t(f) * kBakedSizes.size() + b) * slots + s];
                    Glyph& g = faces_[f].glyphs[b * slots + s];
                    g.uv0 = {float(p.x0) / kAtlasWidth, float(p.y0) / float(height)};
                    g.uv1 = {float(p.x1) / kAtlasWidth, float(p.y1) / float(height)};
                    // stb measures y downwards from the baseline and glyph offsets go upwards.
                    // With yoff -20 and yoff2 4, the box runs from -4 to 20. offset0 is thus the
                    // bottom left corner, while uv0 is the top left one in the image.
                    g.offset0 = {p.xoff, -p.yoff2};
                    g.offset1 = {p.xoff2, -p.yoff};
                }
        placeholder_ = false;
        return true;
    }
    Log::error("font: glyphs do not fit an atlas of %dx8192", kAtlasWidth);
    return false;
}

void Font::buildPlaceholder() {
    const size_t slots = codepoints().size();
    for (auto& face : faces_) {
        // The reset also clears the glyphs, so it has to come before buildPlaceholderAtlas().
        face = Face{};
        face.ascent = 0.76f;
        face.descent = -0.24f;
        face.lineGap = 0.16f;
        face.advances.assign(slots, 0.6f);
        face.advances[0] = 0.32f; // space
    }
    buildPlaceholderAtlas();
    // Makes makeAtlas() return at once, as there is no font data to bake.
    placeholder_ = true;
}

void Font::buildPlaceholderAtlas() {
    // One hollow box, drawn for every character at every size.
    constexpr int n = 32;
    image_.width = n;
    image_.height = n;
    image_.rgba.assign(size_t(n * n * 4), 255);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            bool edge = x < 3 || y < 3 || x >= n - 3 || y >= n - 3;
            image_.rgba[size_t((y * n + x) * 4 + 3)] = edge ? 255 : 0;
        }
    const size_t slots = codepoints().size();
    for (auto& face : faces_) {
        face.glyphs.assign(slots * kBakedSizes.size(), Glyph{});
        for (size_t b = 0; b < kBakedSizes.size(); b++) {
            float s = float(kBakedSizes[b]);
            // Slot 0 is the space, which gets no box.
            for (size_t i = 1; i < slots; i++) {
                Glyph& g = face.glyphs[b * slots + i];
                g.uv0 = {0, 0};
                g.uv1 = {1, 1};
                // The box sits inside the 0.6 em advance with 0.06 em free on either side. At size
                // 50 it runs from 3 to 27 of an advance of 30, and is 35 high.
                g.offset0 = {0.06f * s, 0};
                g.offset1 = {0.54f * s, 0.7f * s};
            }
        }
    }
}

float Font::advance(uint32_t cp, float size, bool bold) const {
    int s = slotOf(cp);
    // kFallback itself has to be in codepoints(), or the index below would be -1.
    if (s < 0) s = slotOf(kFallback);
    return faces_[bold ? 1 : 0].advances[size_t(s)] * size;
}
float Font::ascent(float size, bool bold) const { return faces_[bold ? 1 : 0].ascent * size; }
float Font::descent(float size, bool bold) const { return faces_[bold ? 1 : 0].descent * size; }
float Font::lineHeight(float size, bool bold) const {
    const Face& f = faces_[bold ? 1 : 0];
    // Descent is negative below the baseline, so subtracting it adds to the height. The
    // placeholder gives 0.76 + 0.24 + 0.16 = 1.16 em.
    return (f.ascent - f.descent + f.lineGap) * size;
}

// Adds up advances without kerning and needs no atlas. Empty text is 0 wide and one line high, and
// a trailing newline adds a line. With the placeholder at size 50, "ab\nc" measures 60 wide and 58
// + 50 = 108 high.
glm::vec2 Font::measure(std::string_view text, float size, bool bold) const {
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = decodeUtf8(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            lines++;
            continue;
        }
        line += advance(cp, size, bold);
    }
    widest = std::max(widest, line);
    // Height: every line's spacing except the last, which only needs ascent to descent.
    float h = float(lines - 1) * lineHeight(size, bold) + ascent(size, bold) - descent(size, bold);
    return {widest, h};
}

// Relies on kBakedSizes being in ascending order. The factor 0.95 accepts a slight enlargement
// rather than jumping to the next size: for a baked size of 32, a wanted 33 gives 31.35 and still
// uses it.
int Font::bakeIndexFor(float pixelSize) const {
    // The smallest baked size not below the wanted one (downscaling stays sharp), else the largest.
    for (size_t i = 0; i < kBakedSizes.size(); i++)
        if (float(kBakedSizes[i]) >= pixelSize * 0.95f) return int(i);
    return int(kBakedSizes.size()) - 1;
}

// The atlas has to be there first, as readMetrics() leaves the glyph boxes blank. bakeIndex is not
// checked and should come from bakeIndexFor().
const Font::Glyph& Font::glyph(uint32_t cp, bool bold, int bakeIndex) const {
    ensureAtlas();
    int s = slotOf(cp);
    if (s < 0) s = slotOf(kFallback);
    const Face& f = faces_[bold ? 1 : 0];
    return f.glyphs[size_t(bakeIndex) * codepoints().size() + size_t(s)];
}

} // namespace hl::ui
