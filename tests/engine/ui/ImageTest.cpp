/*
 * Builds one image at a time through the UI draw list and measures the triangles that come out.
 * The image tests set up an Image, call buildDrawList and pass the list to coverageOf, which
 * reduces it to a signed area and a bounding box. Comparing both with hand-computed numbers checks
 * fill, slicing and parent transforms without rendering anything. The last test needs no scene: it
 * reads the pixels of the built-in sprite atlas directly.
 */
#include "UiFixture.h"

#include "engine/ui/SpriteAtlas.h"

namespace hl::ui::test {
namespace {

// The box starts inverted, so the first vertex replaces both corners. An empty list leaves it
// inverted with area 0.
struct Coverage {
    float area = 0;
    glm::vec2 lo{1e9f}, hi{-1e9f};
};

// Sums triangle areas, so overlapping triangles count twice. That is what lets the sliced test
// notice corners that run into each other.
Coverage coverageOf(const DrawList2D& list) {
    Coverage c;
    // Written as i + 2 < size because size() - 2 would wrap around for an empty list. An
    // incomplete last triple is skipped.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        glm::vec2 a = list.vertices[list.indices[i]].pos, b = list.vertices[list.indices[i + 1]].pos,
                  d = list.vertices[list.indices[i + 2]].pos;
        // Signed: counter-clockwise triangles count positive, so a wrong winding shows up.
        c.area += 0.5f * ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
        for (auto p : {a, b, d})
            c.lo = glm::min(c.lo, p), c.hi = glm::max(c.hi, p);
    }
    return c;
}

using ImageGeometry = UiFixture;

TEST_F(ImageGeometry, fillCoversItsShareOfTheRect) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        glm::vec2 lo, hi; // expected covered box
    };
    // A 400x400 image centred at (500, 500): from (300, 300) to (700, 700).
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {300, 300}, {500, 700}},
        {Image::FillMethod::Horizontal, 1, 0.5f, {500, 300}, {700, 700}},
        {Image::FillMethod::Vertical, 0, 0.25f, {300, 300}, {700, 400}},
        {Image::FillMethod::Vertical, 1, 0.5f, {300, 500}, {700, 700}},
        {Image::FillMethod::Radial360,
         0,
         0.5f,
         {300, 300},
         {500, 700}}, // clockwise from the bottom: left half
        {Image::FillMethod::Radial360, 0, 0.25f, {300, 300}, {500, 500}},
        {Image::FillMethod::Radial360, 2, 0.125f, {500, 500}, {700, 700}},
    };
    // One image and one list serve all the cases, so each build has to replace the geometry of the
    // one before; leftovers would add to the area.
    Image& img = image("bar", {500, 500}, {400, 400});
    img.sprite = "white";
    img.type = Image::Type::Filled;
    DrawList2D list;
    for (auto& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        ui.buildDrawList(scene, list);
        Coverage cov = coverageOf(list);
        // Area and box are both needed. Radial360 from origin 2 with 0.125 fills half of the
        // top-right quadrant: 20000 square pixels, yet its box is the whole 200x200 quadrant.
        EXPECT_NEAR(cov.area, 400 * 400 * c.amount, 1.0f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(cov.lo.x, c.lo.x, 0.01f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(cov.lo.y, c.lo.y, 0.01f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(cov.hi.x, c.hi.x, 0.01f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(cov.hi.y, c.hi.y, 0.01f) << int(c.method) << " " << c.amount;
    }
    // An empty fill must emit no indices at all, not triangles of zero area.
    img.fillAmount = 0;
    ui.buildDrawList(scene, list);
    EXPECT_TRUE(list.indices.empty());
}

TEST_F(ImageGeometry, slicedKeepsCornersAtBorderSize) {
    Image& img = image("panel", {960, 540}, {600, 300});
    img.sprite = "panel";
    img.type = Image::Type::Sliced;
    const Sprite& s = ui.sprites().get("panel");
    // With a zero border the corner-size checks below would prove nothing.
    ASSERT_GT(s.border.x, 0);
    DrawList2D list;
    ui.buildDrawList(scene, list);
    // Nine quads with four vertices each. This is an ASSERT because the next lines index into the
    // vertices.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    // The first quad is the bottom-left corner: border-sized, with the sprite's corner uvs.
    EXPECT_FLOAT_EQ(list.vertices[1].pos.x - list.vertices[0].pos.x, s.border.x);
    // Vertex 1 lies to the right of vertex 0 and vertex 3 above it, so these two differences are
    // the corner's width and height.
    EXPECT_FLOAT_EQ(list.vertices[3].pos.y - list.vertices[0].pos.y, s.border.y);
    EXPECT_FLOAT_EQ(list.vertices[0].uv.x, s.uv0.x);
    // The bottom of the quad takes uv1.y, the larger end of the sprite's v range, because v runs
    // against the screen's upward y.
    EXPECT_FLOAT_EQ(list.vertices[0].uv.y, s.uv1.y);
    EXPECT_NEAR(coverageOf(list).area, 600 * 300, 1.0f);

    // Smaller than its borders: the corners shrink to meet instead of overlapping.
    img.getComponent<RectTransform>()->sizeDelta = {40, 40};
    ui.buildDrawList(scene, list);
    EXPECT_NEAR(coverageOf(list).area, 40 * 40, 0.5f);
}

TEST_F(ImageGeometry, scaledAndRotatedParentsMoveTheQuad) {
    RectTransform& parent = box("parent", {960, 540}, {200, 200});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    // With a parent given, box() anchors the child to the parent's centre, so {50, 0} is an offset
    // from there.
    Image& img = image("child", {50, 0}, {20, 20}, &parent.transform());
    DrawList2D list;
    ui.buildDrawList(scene, list);
    Coverage cov = coverageOf(list);
    // The side of 20 doubles to 40 under the parent's scale, and the rotation leaves the area
    // alone.
    EXPECT_NEAR(std::abs(cov.area), 40 * 40, 0.5f);
    glm::vec2 centre = (cov.lo + cov.hi) * 0.5f;
    // 50 units along the parent's x, scaled by 2 and turned a quarter (sign by the engine's
    // rotation convention): 100 px from the parent's centre along y.
    EXPECT_NEAR(centre.x, 960, 0.01f);
    EXPECT_NEAR(std::abs(centre.y - 540), 100, 0.01f);
    // The layout's own answer has to agree with the drawn vertices.
    EXPECT_NEAR(img.getComponent<RectTransform>()->screenCenter().x, 960, 0.01f);
}

TEST(SpriteAtlas, interfaceSpritesExistAndMissingNamesGiveTheChecker) {
    auto atlas = SpriteAtlas::builtIn();
    for (const char* name :
         {"diamond", "fuel",     "health",     "repair",     "armor",     "boost",      "heat",   "lock",
          "hack",    "emp",      "timetravel", "shield",     "missile",   "headstart",  "garage", "upgrade",
          "powerup", "settings", "arrowLeft",  "arrowRight", "arrowUp",   "arrowDown",  "hand",   "play",
          "pause",   "check",    "star",       "gear",       "speakerOn", "speakerOff", "music",  "panel",
          "button",  "circle",   "glow",       "white"}) {
        const Sprite* s = atlas->find(name);
        ASSERT_NE(s, nullptr) << name;
        // Something is drawn: a fair share of the cell is opaque, and not all of it (icons).
        const auto& img = atlas->image();
        // uv0 times the image size gives the pixel where the sprite's cell starts.
        int x0 = int(s->uv0.x * float(img.width)), y0 = int(s->uv0.y * float(img.height));
        int opaque = 0;
        // Each pixel has four bytes and offset 3 is its alpha. Values of 32 or less count as
        // empty, so faint edges do not add to the share.
        for (int y = 0; y < int(s->size.y); y++)
            for (int x = 0; x < int(s->size.x); x++)
                opaque += img.rgba[(size_t(y0 + y) * size_t(img.width) + size_t(x0 + x)) * 4 + 3] > 32;
        float share = float(opaque) / (s->size.x * s->size.y);
        EXPECT_GT(share, 0.08f) << name;
        // Narrower sprites skip the upper bound, so they may fill their whole cell.
        if (s->size.x >= 128) {
            EXPECT_LT(share, 0.9f) << name;
        }
    }
    const Sprite& m = atlas->get("noSuchSprite");
    EXPECT_EQ(m.name, "missing");
    // Compares addresses: an unknown name yields the shared missing sprite itself, not a copy.
    EXPECT_EQ(&atlas->get("noSuchSprite"), &atlas->missing());
}

} // namespace
} // namespace hl::ui::test
