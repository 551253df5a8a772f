/*
 * Checks text from font file to drawn quads: layout and fitting, measuring, the fallback for
 * unusable fonts, UTF-8 decoding, the atlas cache and the quads kept between frames. Layout tests
 * put a Text on a fixture rect and read either its lines and bounds or the vertices of a draw list
 * built from the whole scene. Because that list covers the scene, tests that loop over cases
 * destroy each object before the next build. Font tests work on Font directly, and the cache test
 * also changes the process-wide BakeCache folder, which it puts back at the end.
 */
#include "UiFixture.h"

#include "engine/core/BakeCache.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <functional>

namespace hl::ui::test {
namespace {

using TextLayout = UiFixture;

// Grows a box around each vertex position. The start values are inside out, so an empty list would
// give a size of -2e9; callers have to check for vertices first.
Rect glyphBounds(const DrawList2D& list) {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (auto& v : list.vertices)
        lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
    return {lo, hi - lo};
}

TEST_F(TextLayout, bestFitStaysInsideItsRect) {
    struct Case {
        const char* text;
        glm::vec2 size;
    };
    const Case cases[] = {
        {"PLAY", {300, 120}},
        {"A much longer sentence that has to wrap over several lines to fit", {400, 200}},
        {"Unbreakablewordthatiswiderthantherect", {200, 80}},
        {"1234567", {120, 400}},
    };
    // The second number is the texture the glyph batches must carry, as the check on the first
    // batch below expects.
    ui.setTextures(1, 2);
    for (auto& c : cases) {
        RectTransform& rt = box("t", {960, 540}, c.size);
        Text& t = rt.gameObject().addComponent<Text>();
        t.text = c.text;
        t.bestFit = true;
        t.minSize = 8;
        t.maxSize = 200;
        t.alignment = TextAnchor::MiddleCenter;
        DrawList2D list;
        ui.buildDrawList(scene, list);
        ASSERT_FALSE(list.vertices.empty()) << c.text;
        Rect g = glyphBounds(list);
        Rect r = rt.screenRect();
        // Each side gets one unit of slack, since quad corners are compared here and not the
        // laid-out text bounds.
        EXPECT_GE(g.min.x, r.min.x - 1) << c.text;
        EXPECT_GE(g.min.y, r.min.y - 1) << c.text;
        EXPECT_LE(g.max().x, r.max().x + 1) << c.text;
        EXPECT_LE(g.max().y, r.max().y + 1) << c.text;
        // A result above minSize shows that a size was found to fit, rather than the search
        // stopping at its lower limit.
        EXPECT_GT(t.resolvedFontSize(), 8) << c.text;
        // The fit is tight: one size up no longer fits.
        float fitted = t.resolvedFontSize();
        // Best fit has to be off, or the layout would choose the size again and ignore fontSize.
        t.bestFit = false;
        t.fontSize = fitted + 1;
        t.layout();
        float h = t.textBounds().size.y, w = t.textBounds().size.x;
        // Overflow in either direction is enough. A text that reached maxSize was stopped by the
        // limit and not by the rect, so 200 is let through.
        EXPECT_TRUE(h > c.size.y || w > c.size.x || fitted == 200) << c.text;
        EXPECT_EQ(list.batches.front().texture, 2u); // glyphs come from the font atlas
        // The next case draws the same scene, and this text's vertices would otherwise widen its
        // glyph bounds.
        scene.destroy(rt.gameObject());
        scene.flushDestroyed();
    }
}

TEST_F(TextLayout, wrapsAtSpacesAndAlignsEachLine) {
    RectTransform& rt = box("t", {960, 540}, {500, 400});
    Text& t = rt.gameObject().addComponent<Text>();
    t.text = "one two three four five six seven";
    t.fontSize = 48;
    t.alignment = TextAnchor::UpperRight;
    t.layout();
    // With a single line the loop below would say nothing about wrapping.
    ASSERT_GT(t.lines().size(), 1u);
    // A line is the half-open range from begin to end in the text, so end - 1 is its last
    // character. The space at a break belongs to neither line; counted in, it would push
    // right-aligned text away from the edge.
    for (auto& l : t.lines()) {
        EXPECT_LE(l.width, 500.01f);
        EXPECT_NE(t.text[l.begin], ' ');
        EXPECT_NE(t.text[l.end - 1], ' ');
    }
    // Right-aligned: the block's right edge is the rect's.
    EXPECT_NEAR(t.textBounds().max().x, rt.rect().max().x, 0.01f);
    // The y axis points up, so the upper alignment puts the block's top at the rect's max.y.
    EXPECT_NEAR(t.textBounds().max().y, rt.rect().max().y, 0.01f);
}

// A title drawn in capitals keeps its own text and lays out as wide as the capitals would.
TEST_F(TextLayout, upperCaseDrawsCapitalsAndKeepsTheText) {
    RectTransform& rt = box("t", {960, 540}, {900, 100});
    Text& t = rt.gameObject().addComponent<Text>();
    t.text = "Level 12";
    t.fontSize = 48;
    t.bold = true;
    t.wrap = false;
    t.upperCase = true;
    t.layout();
    ASSERT_EQ(t.lines().size(), 1u);
    EXPECT_EQ(t.text, "Level 12");
    EXPECT_NEAR(t.lines()[0].width, ui.font().measure("LEVEL 12", 48, true).x, 0.01f);
    // Proves that the two spellings differ in width; if they did not, the check above would pass
    // even with upperCase ignored.
    EXPECT_GT(t.lines()[0].width, ui.font().measure("Level 12", 48, true).x);
}

TEST_F(TextLayout, measureMatchesTheLaidOutLine) {
    const Font& f = ui.font();
    // The relations below are meant for real glyph metrics, not for the fallback boxes.
    ASSERT_FALSE(f.isPlaceholder());
    glm::vec2 m = f.measure("DIAMONDS 1234", 36, true);
    EXPECT_NEAR(m.x, f.measure("DIAMONDS 1234", 72, true).x / 2, 0.01f); // linear in size
    EXPECT_GT(m.x, f.measure("DIAMONDS 1234", 36, false).x);             // bold is wider
    // Digits share one width so changing numbers do not jitter.
    EXPECT_FLOAT_EQ(f.advance('1', 36, true), f.advance('8', 36, true));
    // One line break adds exactly one line height, whatever the height of a single line.
    EXPECT_NEAR(f.measure("a\nb", 36, false).y - f.measure("a", 36, false).y, f.lineHeight(36, false), 0.01f);
}

// A font that is missing or damaged leaves boxes that still measure and draw, with an error logged.
TEST(Font, missingOrDamagedFilesFallBackToBoxesWithAnError) {
    hl::test::TempDir dir;
    std::string good = hl::test::readFile(HL_TEST_ASSET_DIR "/fonts/DejaVuSans.ttf");
    // Makes sure the third kept for the truncated case is still a sizeable piece of a real font,
    // over 1365 bytes.
    ASSERT_GT(good.size(), 4096u);
    struct Case {
        const char* what;
        bool written;
        std::string bytes;
    };
    const Case cases[] = {
        {"missing", false, ""},
        {"truncated", true, good.substr(0, good.size() / 3)},
        {"not a font", true, "not a font at all"},
        {"empty", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / (std::string(c.what) + ".ttf")).string();
        // The missing case skips this, so its path names a file that does not exist.
        if (c.written) hl::test::writeFile(path, c.bytes);
        // The count runs on across cases, so each case compares with the value just before its own
        // load.
        int errors = Log::errorCount();
        // The same path serves as regular and bold, so neither face can stand in for the other.
        auto f = Font::load(path, path);
        EXPECT_TRUE(f->isPlaceholder());
        EXPECT_GT(Log::errorCount(), errors);
        EXPECT_GT(f->measure("HELLO", 36, false).x, 0);
        EXPECT_GT(f->image().width, 0);
        // Glyphs are stored per baked size, so the wanted size is first turned into an index. A
        // box with offset1 right of offset0 has a width to draw.
        const Font::Glyph& g = f->glyph('H', false, f->bakeIndexFor(36));
        EXPECT_GT(g.offset1.x, g.offset0.x);
    }
}

TEST(Font, utf8DecodesAndSurvivesBadBytes) {
    // The literal is split because a hex escape takes every hex digit that follows: \xFFa would be
    // read as one escape, and the letter a would be lost.
    std::string s = "\xC3\xA9\xE2\x82\xAC\xFF"
                    "a";
    size_t i = 0;
    // Each call moves i past what it read: two bytes, then three, then the single bad byte, then
    // one, ending at 7. The bad byte becomes U+FFFD and does not swallow the letter after it.
    EXPECT_EQ(decodeUtf8(s, i), 0xE9u);
    EXPECT_EQ(decodeUtf8(s, i), 0x20ACu);
    EXPECT_EQ(decodeUtf8(s, i), 0xFFFDu);
    EXPECT_EQ(decodeUtf8(s, i), uint32_t('a'));
    EXPECT_EQ(i, s.size());
}

} // namespace
} // namespace hl::ui::test

namespace hl::ui::test {
namespace {

// Compares the image size, the pixels, and the quads of four sample characters in both weights at
// every baked size. Equal pixels alone would miss glyph data that was read back wrongly.
bool same_atlas(const Font& a, const Font& b) {
    if (a.image().width != b.image().width || a.image().height != b.image().height) return false;
    if (a.image().rgba != b.image().rgba) return false;
    for (uint32_t cp : {uint32_t('A'), uint32_t('g'), uint32_t(' '), 0x20ACu})
        for (bool bold : {false, true})
            for (int bake = 0; bake < int(Font::kBakedSizes.size()); bake++) {
                const Font::Glyph &x = a.glyph(cp, bold, bake), &y = b.glyph(cp, bold, bake);
                if (x.uv0 != y.uv0 || x.uv1 != y.uv1 || x.offset0 != y.offset0 || x.offset1 != y.offset1)
                    return false;
            }
    return true;
}

} // namespace

// The baked atlas is kept in the cache and read back the same; a damaged entry is baked again.
TEST(Font, theAtlasCacheGivesBackTheSameAtlasAndAHarmedOneIsBakedAgain) {
    hl::test::TempDir dir;
    const std::string regular = HL_TEST_ASSET_DIR "/fonts/DejaVuSans.ttf", bold = HL_TEST_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";
    auto uncached = Font::load(regular, bold);
    BakeCache::setFolder(dir / "cache");
    const auto entry = dir / "cache" / "font-atlas.bake";
    // Loading alone writes no entry. The comparison below asks for the image, which triggers the
    // bake, and only then must the file exist; the order of these checks matters.
    auto first = Font::load(regular, bold);
    EXPECT_FALSE(std::filesystem::exists(entry)) << "baked only when first drawn from";
    EXPECT_TRUE(same_atlas(*first, *uncached));
    ASSERT_TRUE(std::filesystem::exists(entry));
    EXPECT_TRUE(same_atlas(*Font::load(regular, bold), *uncached)) << "from the cache";

    std::string bytes = hl::test::readFile(entry);
    // Cutting the tail leaves the start of the entry intact, so the damage has to be noticed from
    // the missing end.
    bytes.resize(bytes.size() - 100);
    hl::test::writeFile(entry, bytes);
    EXPECT_TRUE(same_atlas(*Font::load(regular, bold), *uncached)) << "after damage";
    // The file no longer holds the shortened bytes, so the new bake also replaced the damaged
    // entry.
    EXPECT_NE(hl::test::readFile(entry), bytes);
    // The folder is static state and would carry over into later tests in the same process.
    BakeCache::setFolder({});
}

// A text's quads are kept between frames; whatever changes must still show in the next frame,
// exactly as a text drawn for the first time with the same values.
TEST_F(TextLayout, keptGlyphsFollowEveryChange) {
    ui.setTextures(1, 2);
    // Gives both objects of a case the same starting values, reusing a Text that is already there,
    // so that the change is the only thing applied on top.
    auto setUp = [&](RectTransform& rt) -> Text& {
        rt.sizeDelta = {500, 200};
        Text& t = rt.gameObject().getComponent<Text>() ? *rt.gameObject().getComponent<Text>()
                                                         : rt.gameObject().addComponent<Text>();
        t.text = "KEPT GLYPHS";
        t.alignment = TextAnchor::MiddleCenter;
        return t;
    };
    struct Case {
        const char* what;
        std::function<void(RectTransform&, Text&)> change;
    };
    const Case cases[] = {
        {"text", [](RectTransform&, Text& t) { t.text = "OTHER WORDS"; }},
        {"colour", [](RectTransform&, Text& t) { t.color = {1, 0, 0, 0.5f}; }},
        {"position", [](RectTransform& rt, Text&) { rt.anchoredPosition += glm::vec2(33, -7); }},
        {"size", [](RectTransform& rt, Text&) { rt.sizeDelta = {180, 300}; }},
        {"alignment", [](RectTransform&, Text& t) { t.alignment = TextAnchor::LowerRight; }},
        {"outline", [](RectTransform&, Text& t) { t.effect = Text::Effect::Outline; }},
        {"capitals", [](RectTransform&, Text& t) { t.text = "kept", t.upperCase = true; }},
        {"scale", [](RectTransform& rt, Text&) { rt.transform().setLocalScale({2, 2, 1}); }},
        {"font size", [](RectTransform&, Text& t) { t.fontSize = 60; }},
    };
    // One object is drawn, changed and drawn again; a second gets the same change before its first
    // draw. The kept object is destroyed in between so that the fresh list holds only the second
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& kept = box("kept", {960, 540}, {500, 200});
        Text& t = setUp(kept);
        DrawList2D before, after, fresh;
        ui.buildDrawList(scene, before);
        c.change(kept, t);
        ui.buildDrawList(scene, after);
        scene.destroy(kept.gameObject());
        scene.flushDestroyed();

        RectTransform& other = box("fresh", {960, 540}, {500, 200});
        c.change(other, setUp(other));
        ui.buildDrawList(scene, fresh);
        scene.destroy(other.gameObject());
        scene.flushDestroyed();

        // Stops here on a mismatch, because the byte comparison below reads both arrays over the
        // length of the first.
        ASSERT_EQ(after.vertices.size(), fresh.vertices.size());
        EXPECT_EQ(0, std::memcmp(after.vertices.data(), fresh.vertices.data(),
                                 after.vertices.size() * sizeof(DrawList2D::Vertex)));
        EXPECT_EQ(after.indices, fresh.indices);
        // Guards against a change that does nothing, which would make the comparison above pass
        // trivially. A different vertex count already counts as a difference; bytes are compared
        // only when the counts match, as they may for KEPT GLYPHS and OTHER WORDS, with ten
        // letters and a space each.
        EXPECT_NE(0, before.vertices.size() == after.vertices.size()
                         ? std::memcmp(before.vertices.data(), after.vertices.data(),
                                       after.vertices.size() * sizeof(DrawList2D::Vertex))
                         : 1)
            << "the change shows";
    }
}

} // namespace hl::ui::test
