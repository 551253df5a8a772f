/*
 * Draws small scenes into a 160 x 90 offscreen picture and judges them by reading single pixels
 * back, then checks the renderer in its null state, where it draws nothing. frame() renders the
 * fixture's scene, with a 2D list on top if one is given, and pixel() looks up a point counted
 * from the bottom left. Most checks read (80, 45), the centre, where whatever lies straight ahead
 * of the camera shows. The renderer is shared by the suite, so its settings go back to their
 * defaults before each test, while the scene is new each time.
 */
#include "engine/render/RenderSystem.h"
#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace hl;

namespace {

// One offscreen GL renderer for the whole suite (a context per test would be slow), and a small
// scene per test: a camera at the origin looking down +z under a white sun.
class RenderFixture : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        gpu = std::make_unique<RenderSystem>();
        RenderConfig config;
        config.mode = RenderConfig::Mode::Offscreen;
        config.width = 160;
        config.height = 90;
        // The result is not checked here: without a GL context the renderer is left null, and
        // SetUp skips each test on that.
        gpu->init(config);
    }
    static void TearDownTestSuite() { gpu.reset(); }

protected:
    void SetUp() override {
        // The skip returns from SetUp at once, leaving camera null. That does no harm, because the
        // test body is not run after it.
        if (gpu->isNull()) GTEST_SKIP() << "no offscreen GL context on this machine";
        camera = &scene.createObject("Camera").addComponent<Camera>();
        // Far enough for the 800 parts, which run to z = 162.8, and for the fog test's box, which
        // ends at 170.
        camera->farClipPlane = 200;
        auto& sun = scene.createObject("Sun").addComponent<Light>(Light::Type::Directional);
        sun.transform().setEulerAngles({50, 30, 0});
        gpu->settings() = RenderSettings{};
    }
    MeshRenderer& box(const glm::vec3& at, const glm::vec4& color, float size = 1) {
        auto& r = scene.createObject("Box").addComponent<MeshRenderer>(MeshFactory::box(), color);
        r.transform().setPosition(at);
        r.transform().setLocalScale(glm::vec3(size));
        return r;
    }
    Image frame(const DrawList2D& ui = {}) {
        // Each call renders anew, so a test can change the scene between two calls and compare the
        // pictures.
        gpu->render(scene, ui);
        Image img;
        EXPECT_TRUE(gpu->readPixels(img));
        return img;
    }
    // x from the left, y from the bottom, like screen points.
    static glm::ivec4 pixel(const Image& img, int x, int y) {
        // Rows are stored from the top, four bytes per pixel. In a 160 x 90 picture y = 45 is row
        // 44, so (80, 45) starts at byte (44 * 160 + 80) * 4 = 28480.
        const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Demands red at twice the other channels, so white and grey fail however bright they are,
    // while some shading of a red surface still passes.
    static bool reddish(glm::ivec4 p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }

    static inline std::unique_ptr<RenderSystem> gpu;
    Scene scene;
    Camera* camera = nullptr;
};

} // namespace

TEST_F(RenderFixture, aRedBoxColoursTheCentreUntilItIsHidden) {
    MeshRenderer& red = box({0, 0, 5}, {1, 0, 0, 1});
    EXPECT_TRUE(reddish(pixel(frame(), 80, 45)));
    EXPECT_EQ(gpu->width(), 160);
    EXPECT_EQ(gpu->height(), 90);
    red.setEnabled(false);
    EXPECT_FALSE(reddish(pixel(frame(), 80, 45)));
    // Enabled again first, so that the inactive object alone has to hide the box.
    red.setEnabled(true);
    red.gameObject().setActive(false);
    EXPECT_FALSE(reddish(pixel(frame(), 80, 45)));
}

TEST_F(RenderFixture, plusXIsOnTheRightOfTheScreen) {
    box({2, 0, 6}, {1, 0, 0, 1});
    Image img = frame();
    // The camera's own projection names the pixel to look at, so this also checks that projection
    // and drawing agree.
    glm::vec3 expected = camera->worldToScreenPoint({2, 0, 6});
    EXPECT_GT(expected.x, 80);
    EXPECT_TRUE(reddish(pixel(img, int(expected.x), int(expected.y))));
    // The box covers x from 1.5 to 2.5, right of the centre, so red in the left half would mean a
    // mirrored picture.
    for (int x = 0; x < 80; x++)
        EXPECT_FALSE(reddish(pixel(img, x, 45))) << x;
}

TEST_F(RenderFixture, aPlaneIsSeenFromItsFrontOnly) {
    auto& floor =
        scene.createObject("Floor").addComponent<MeshRenderer>(MeshFactory::plane(), glm::vec4(1, 0, 0, 1));
    floor.transform().setLocalScale(glm::vec3(20));
    // Above it looking down, then below it looking up.
    camera->transform().setPosition({0, 5, 0});
    camera->transform().setEulerAngles({90, 0, 0});
    EXPECT_TRUE(reddish(pixel(frame(), 80, 45)));
    camera->transform().setPosition({0, -5, 0});
    camera->transform().setEulerAngles({-90, 0, 0});
    EXPECT_FALSE(reddish(pixel(frame(), 80, 45)));
}

TEST_F(RenderFixture, repeatedPartsDrawInstancedAndTheDumpReportsIt) {
    // A road of 800 parts from four meshes, a quarter of them glowing.
    const MeshHandle meshes[4] = {MeshFactory::box(), MeshFactory::bevelledBox(), MeshFactory::cylinder(),
                                  MeshFactory::wedge()};
    for (int i = 0; i < 800; i++) {
        auto& r = scene.createObject("Part").addComponent<MeshRenderer>(meshes[i % 4],
                                                                        glm::vec4(0.3f, 0.3f, 0.4f, 1));
        r.transform().setPosition({float(i % 9) - 4, -1.5f, 3 + float(i) * 0.2f});
        r.transform().setLocalScale(glm::vec3(0.5f));
        // i % 4 picks the mesh as well, so the glowing parts are exactly the 200 bevelled boxes.
        if (i % 4 == 1) r.setEmission({0, 0.9f, 1});
    }
    frame();
    FrameStats s = gpu->stats();
    // Five groups of meshes, the sky, the glow chain and the composite.
    EXPECT_LE(s.drawCalls, 20);
    // Triangles are counted for each instance and not once per draw call: 800 * 12 = 9600.
    EXPECT_GE(s.triangles, 800 * 12);
    Json dump = DumpRegistry::collect();
    EXPECT_EQ(dump["render"]["drawCalls"], s.drawCalls);
    EXPECT_EQ(dump["render"]["triangles"], s.triangles);
    EXPECT_EQ(dump["render"]["width"], 160);
    EXPECT_EQ(dump["render"]["height"], 90);
}

TEST_F(RenderFixture, emissionGlowsPastTheEdgeOfItsMesh) {
    MeshRenderer& lamp = box({0, 0, 10}, {0.1f, 0.1f, 0.1f, 1}, 0.6f);
    // Taken before the box glows. Comparing the same pixel later leaves the sky's own colour out
    // of the result.
    glm::ivec4 beside = pixel(frame(), 80, 50); // just above the box, on the sky
    lamp.setEmission({0, 3, 3});
    Image lit = frame();
    EXPECT_GT(pixel(lit, 80, 45).g, 200); // the box itself glows cyan
    glm::ivec4 glow = pixel(lit, 80, 50);
    EXPECT_GT(glow.g, beside.g + 10);
    EXPECT_GT(glow.b, beside.b + 10);
}

TEST_F(RenderFixture, lampsLightTheRoadAndFogSwallowsTheFar) {
    auto& road = scene.createObject("Road").addComponent<MeshRenderer>(MeshFactory::plane(),
                                                                       glm::vec4(0.3f, 0.3f, 0.3f, 1));
    road.transform().setPosition({0, -2, 0});
    road.transform().setLocalScale(glm::vec3(400));
    camera->transform().setEulerAngles({20, 0, 0}); // the centre of the view meets the road about 5.5 ahead
    int dark = pixel(frame(), 80, 45).r;
    auto& lamp = scene.createObject("Lamp").addComponent<Light>(Light::Type::Point);
    // The road is 2 below the camera and the view tilts down by 20 degrees, so the centre meets it
    // at 2 / tan(20) = 5.49. The lamp hangs 2 above that spot: range 6 reaches it, range 1 does
    // not.
    lamp.transform().setPosition({0, 0, 5.5f});
    lamp.color = {1, 0.7f, 0.4f};
    lamp.intensity = 2;
    lamp.range = 6;
    EXPECT_GT(pixel(frame(), 80, 45).r, dark + 40);
    lamp.range = 1; // out of reach of the road
    EXPECT_NEAR(pixel(frame(), 80, 45).r, dark, 2);
    // A white box far beyond the fog's end shows the fog colour, a near one its own.
    camera->transform().setEulerAngles({0, 0, 0});
    box({-1.5f, 0, 4}, {1, 1, 1, 1});
    // The box is 40 wide, so its front face is at z = 130, past the fog's end at 100. That is why
    // the pixel is looked up from z = 130 and not from the box's centre.
    box({20, 0, 150}, {1, 1, 1, 1}, 40);
    gpu->settings().fogEnd = 100;
    Image img = frame();
    glm::ivec4 fog = glm::ivec4(glm::round(glm::vec4(gpu->settings().fogColor, 1) * 255.0f));
    glm::ivec4 seen = pixel(img, int(camera->worldToScreenPoint({20, 0, 130}).x), 45);
    EXPECT_NEAR(seen.r, fog.r, 3);
    EXPECT_NEAR(seen.g, fog.g, 3);
    EXPECT_NEAR(seen.b, fog.b, 3);
    EXPECT_GT(pixel(img, int(camera->worldToScreenPoint({-1.5f, 0, 3.5f}).x), 45).g, 150);
}

TEST_F(RenderFixture, aShaderThatDoesNotCompileIsReported) {
    GlProgram broken;
    int errors = Log::errorCount();
    // The vertex shader uses an undeclared name and cannot compile. The failed build must leave no
    // program id and log exactly one error.
    EXPECT_FALSE(broken.build("broken", "void main() { gl_Position = nothing; }", "void main() {}"));
    EXPECT_EQ(broken.id(), 0u);
    EXPECT_EQ(Log::errorCount(), errors + 1);
}

TEST_F(RenderFixture, particlesShowWhereTheyAre) {
    auto& ps = scene.createObject("Sparks").addComponent<ParticleSystem>(64);
    // Stopped, so that the first picture has no particles and the second has just the ten emitted.
    // With no speed and no radius they all sit on the emitter, straight ahead of the camera.
    ps.stop();
    ps.transform().setPosition({0, 0, 4});
    ps.startSpeed = 0;
    ps.shapeRadius = 0;
    ps.startSize = 1;
    ps.startColor = {1, 0.1f, 0.05f, 1};
    glm::ivec4 before = pixel(frame(), 80, 45);
    ps.emit(10);
    glm::ivec4 after = pixel(frame(), 80, 45);
    EXPECT_GT(after.r, before.r + 100);
}

TEST_F(RenderFixture, theUiDrawsOverTheSceneWithTexturesAndClips) {
    box({0, 0, 8}, {1, 0, 0, 1}, 6); // fills the view
    // A 1x2 texture: red on top, green below. uv (0, 0) is its top-left.
    Image tex;
    tex.width = 1;
    tex.height = 2;
    tex.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    TextureId id = gpu->uploadTexture(tex);
    ASSERT_NE(id, 0u);
    DrawList2D ui;
    const glm::vec2 left[4] = {{0, 0}, {80, 0}, {80, 90}, {0, 90}};
    // The corners start at the bottom left with y going up, while v goes down the texture, so the
    // two bottom corners take v = 1.
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ui.addQuad(id, left, uv, {1, 1, 1, 1});
    // A half-transparent white quad on the right, clipped to its lower half.
    const glm::vec2 right[4] = {{80, 0}, {160, 0}, {160, 90}, {80, 90}};
    // Texture 0 draws the plain colour, and the last argument is the clip as x, y, width and
    // height. The point at y = 20 lies inside it and the one at y = 70 above it.
    ui.addQuad(0, right, uv, {1, 1, 1, 0.5f}, {80, 0, 80, 45});
    Image img = frame(ui);
    glm::ivec4 top = pixel(img, 40, 85), bottom = pixel(img, 40, 5);
    EXPECT_TRUE(top.r > 200 && top.g < 60) << top.r << "," << top.g;
    EXPECT_TRUE(bottom.g > 200 && bottom.r < 60) << bottom.r << "," << bottom.g;
    glm::ivec4 blended = pixel(img, 120, 20), unclipped = pixel(img, 120, 70);
    // Half white over red gives green of about 255 / 2 = 128; unblended red would be near 0 and
    // solid white at 255.
    EXPECT_GT(blended.g, 100);
    EXPECT_LT(blended.g, 220);
    EXPECT_TRUE(reddish(unclipped));
}

TEST_F(RenderFixture, screenshotWritesThePictureAsPng) {
    box({0, 0, 5}, {1, 0, 0, 1});
    gpu->render(scene, {});
    test::TempDir dir;
    auto path = dir / "shot.png";
    ASSERT_TRUE(gpu->captureScreenshot(path.string()));
    std::string png = test::readFile(path);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores its numbers with the high byte first. The cast to uint8_t comes before widening
    // because char may be signed: the width 160 is byte 0xA0, which would otherwise turn negative.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    // The 8 byte signature and the chunk's 4 byte length and 4 byte type come before the width,
    // hence offset 16, with the height at 20.
    EXPECT_EQ(be32(16), 160u); // IHDR width and height
    EXPECT_EQ(be32(20), 90u);
    int errors = Log::errorCount();
    EXPECT_FALSE(gpu->captureScreenshot((dir / "no such dir" / "shot.png").string()));
    EXPECT_EQ(Log::errorCount(), errors + 1);
    // A FIFO at the path is refused, not opened (which would wait for a reader forever).
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(gpu->captureScreenshot((dir / "fifo").string()));
    // The FIFO must still be there, so the refusal may not replace it with a regular file either.
    EXPECT_EQ(std::filesystem::status(dir / "fifo").type(), std::filesystem::file_type::fifo);
}

TEST(RenderSystemNull, headlessKeepsGoingWithoutPixels) {
    Scene scene;
    scene.createObject("Camera").addComponent<Camera>();
    scene.createObject("Box").addComponent<MeshRenderer>(MeshFactory::box());
    RenderSystem r;
    RenderConfig config;
    config.mode = RenderConfig::Mode::Headless;
    config.width = 640;
    config.height = 360;
    // Headless was asked for, so a null renderer counts as success here, unlike the fallback in
    // the next test.
    EXPECT_TRUE(r.init(config));
    EXPECT_TRUE(r.isNull());
    r.render(scene, {});
    EXPECT_EQ(r.stats().drawCalls, 0);
    EXPECT_EQ(r.width(), 640);
    // The camera's screen size is set even without pixels, so projecting points works in a
    // headless run.
    EXPECT_EQ(Camera::screenSize(), glm::ivec2(640, 360));
    EXPECT_EQ(DumpRegistry::collect()["render"]["width"], 640);
    int errors = Log::errorCount();
    EXPECT_FALSE(r.captureScreenshot("never.png"));
    EXPECT_EQ(Log::errorCount(), errors + 1);
    // A null renderer still hands out a texture id that is not 0, so callers need no special case.
    // The 2 x 2 image would need 16 bytes and has 3, so it is refused.
    EXPECT_NE(r.uploadTexture(Image{1, 1, {255, 255, 255, 255}}), 0u);
    EXPECT_EQ(r.uploadTexture(Image{2, 2, {1, 2, 3}}), 0u);
}

TEST(RenderSystemNull, aVideoDriverThatCannotStartFallsBackToNull) {
    RenderSystem r;
    RenderConfig config;
    config.mode = RenderConfig::Mode::Offscreen;
    config.videoDriver = "no-such-driver";
    int errors = Log::errorCount();
    EXPECT_FALSE(r.init(config));
    EXPECT_TRUE(r.isNull());
    EXPECT_GT(Log::errorCount(), errors);
    Scene scene;
    // Rendering after the failed init must be harmless: the renderer stays usable, draws nothing
    // and has no window.
    r.render(scene, {});
    EXPECT_EQ(r.stats().drawCalls, 0);
    EXPECT_EQ(r.window(), nullptr);
}
