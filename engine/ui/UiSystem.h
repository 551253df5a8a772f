#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hl {
class Scene;
class GameObject;
class Transform;
} // namespace hl

namespace hl::ui {

class Canvas;
class Font;
class SpriteAtlas;
class Graphic;

// Building UI in code (names are what `click NAME` and the dump use):
//     ui::Canvas& canvas = ui::createCanvas(scene);
//     ui::RectTransform& panel = ui::createUiObject(scene, "Settings", &canvas.transform());
//     panel.sizeDelta = {900, 600};                       // centred: anchors and pivot default to 0.5
//     auto& bg = panel.gameObject().addComponent<ui::Image>();
//     bg.sprite = "panel", bg.type = ui::Image::Type::Sliced, bg.color = ui::hex(0x120C24, 0.85f);
//     ui::RectTransform& ok = ui::createUiObject(scene, "buttonOk", &panel.transform());
//     ok.sizeDelta = {360, 120}, ok.anchoredPosition = {0, -200};
//     auto& face = ok.gameObject().addComponent<ui::Image>();
//     face.sprite = "buttonPrimary", face.type = ui::Image::Type::Sliced;
//     ok.gameObject().addComponent<ui::Button>().onClick = [] { /* ... */ };
//
// Runs the UI of a scene: lays out every canvas, routes the pointers to the topmost raycast target
// and turns the visible UI into the frame's 2D draw list. Works the same with or without a window.
//
// Per frame the app calls, after polling input and before Engine::frame():
//     ui.setScreenSize(width, height);
//     ui.update(scene);
// and in the draw hook, after the 3D scene:
//     ui.buildDrawList(scene, drawList);   // the renderer then draws drawList
class UiSystem {
public:
    // Loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from fontDir (a placeholder font when they are
    // missing) and the built-in sprite atlas.
    explicit UiSystem(const std::string& fontDir);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The live system (the last one made); components use it for the font and the atlas.
    static UiSystem* instance();

    // Atlas images to upload once, and the texture ids the renderer gave them.
    const hl::Image& spriteAtlasImage() const;
    const hl::Image& fontAtlasImage() const;
    void setTextures(TextureId spriteAtlas, TextureId fontAtlas);
    // Both at once through the renderer's upload: ui.uploadTextures([&](auto& im) { return
    // r.uploadTexture(im); }).
    void uploadTextures(const std::function<TextureId(const hl::Image&)>& upload);
    const Font& font() const { return *font_; }
    const SpriteAtlas& sprites() const { return *sprites_; }

    void setScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screen_; }

    // Scripted pointer step, layout, then pointer routing.
    void update(Scene& scene);
    // Layout, then every visible graphic in hierarchy order, then this frame's labels.
    void buildDrawList(Scene& scene, DrawList2D& out);
    // Applies canvas sizes and layout groups and writes each rect's place into its Transform.
    void layout(Scene& scene);

    // Whether a pointer (PointerEvent::kMouse or a finger id) is over a raycast target.
    bool isPointerOverUI(int pointerId = PointerEvent::kMouse) const { return router_.isOver(pointerId); }
    // The same question of the live system; false when there is none (tests without a UI).
    static bool pointerOverUI(int pointerId = PointerEvent::kMouse) {
        return instance() && instance()->isPointerOverUI(pointerId);
    }
    // The topmost raycast target under a screen point, or nullptr.
    GameObject* raycast(Scene& scene, glm::vec2 screenPoint);

    // Debug text in screen pixels, drawn over everything this frame only.
    void label(const Rect& screenRect, std::string_view text, float size = 24,
               glm::vec4 color = {1, 1, 1, 1});

    // Active, interactable buttons whose centre is not covered, top to bottom then left to right.
    void clickableButtons(Scene& scene, std::vector<std::string>& out);
    // Synthetic presses for the automation script.
    ScriptedPointer& scriptedPointer() { return scripted_; }
    Scene* lastScene() const { return lastScene_; }

    // Distance a press must travel before it turns into a drag, in canvas units.
    float dragThreshold = 10;

private:
    friend class PointerRouter;
    struct Node;
    void collectCanvases(Scene& scene);
    void fitLayouts(Transform& t);
    void arrangeLayouts(Transform& t, const Rect& parentRect);
    void drawNode(Transform& t, const Affine2& parent, const Rect& parentRect, glm::ivec4 clip, float alpha,
                  DrawList2D& out);
    void raycastNode(Transform& t, const Affine2& parent, const Rect& parentRect, glm::ivec4 clip,
                     glm::vec2 point, GameObject*& hit);
    float canvasScale() const;

    std::shared_ptr<const Font> font_;
    std::shared_ptr<const SpriteAtlas> sprites_;
    TextureId spriteTexture_ = 0, fontTexture_ = 0;
    glm::ivec2 screen_{1920, 1080};
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_; // scratch
    PointerRouter router_;
    ScriptedPointer scripted_;
    Scene* lastScene_ = nullptr;

    struct Label {
        Rect rect;
        std::string text;
        float size;
        glm::vec4 color;
    };
    std::vector<Label> labels_;
    size_t labelCount_ = 0;
};

} // namespace hl::ui
