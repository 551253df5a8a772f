// The mark over a demo run: the game is playing itself, and a press gives it back.
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/GameAssembly.h"
#include "game/MenuWidgets.h"

namespace hl {

void buildDemoMark(Scene& scene) {
    ui::Canvas& canvas = ui::createCanvas(scene, "DemoCanvas");
    canvas.scaleMode = ui::Canvas::ScaleMode::Expand; // never narrower or shorter than the layout
    canvas.sortOrder = 9; // over the HUD and the pop-ups, under the notice about the player's files
    GameObject& mark = menu::fullScreen(scene, "DemoMark", canvas.transform()).gameObject();
    ui::Image& panel =
        menu::glassPanel(scene, "DemoPanel", mark.transform(), {{0.5f, 1}, {0, -56}, {520, 170}}, menu::look::magenta);
    panel.raycastTarget = false;
    menu::text(scene, "DemoTitle", panel.transform(), {{0.5f, 1}, {0, -12}, {480, 96}}, "DEMO", 76, true,
               menu::look::white);
    const char* hint = Application::isEditor() ? "PRESS ANY KEY TO PLAY" : "TAP TO PLAY";
    menu::text(scene, "DemoHint", panel.transform(), {{0.5f, 0}, {0, 14}, {480, 50}}, hint, 30, true,
               menu::look::soft);
    mark.setActive(false);
}

} // namespace hl
