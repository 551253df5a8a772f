// The notice about the player's files, on its own canvas above every panel and pop-up.
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/GameAssembly.h"
#include "game/MenuWidgets.h"
#include "ui/SaveNotice.h"

namespace hl {

void buildSaveNotice(Scene& scene) {
    ui::Canvas& canvas = ui::createCanvas(scene, "NoticeCanvas");
    canvas.scaleMode = ui::Canvas::ScaleMode::Expand; // never narrower or shorter than the layout
    canvas.sortOrder = 10;
    GameObject& holder = menu::fullScreen(scene, "SaveNotice", canvas.transform()).gameObject();
    ui::Image& panel = menu::glassPanel(scene, "NoticePanel", holder.transform(),
                                        {{0.5f, 1}, {0, -120}, {1100, 110}}, menu::look::magenta);
    panel.raycastTarget = false; // a notice never takes a press meant for the screen under it
    ui::Text& label = menu::text(scene, "NoticeText", panel.transform(), {{0.5f, 0.5f}, {0, 0}, {1040, 90}}, "",
                                 40, true, menu::look::white);
    auto& notice = holder.addComponent<SaveNotice>();
    notice.panel.reset(&panel);
    notice.label.reset(&label);
    panel.gameObject().setActive(false); // the notice woke before it had a panel to hide
}

} // namespace hl
