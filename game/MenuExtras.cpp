// What the main menu adds over the garage beyond its panel: the desktop's quit button with the
// question it asks and the black flash that follows the music's bass; and the desktop's
// screenshot key, which works on every screen.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/MenuScreens.h"
#include "game/MenuWidgets.h"
#include "ui/CaptureScreenShotScript.h"
#include "ui/MenuAudio.h"
#include "ui/QuitConfirm.h"

namespace hl::menu {

namespace {

// Over everything, so it also covers an open pop-up.
QuitConfirm& build_quit_pop_up(Scene& scene, Transform& root) {
    ui::RectTransform& panel = fullScreen(scene, "QuitConfirm", root);
    auto& dimmer = panel.gameObject().addComponent<ui::Image>();
    dimmer.color = look::clear;
    dimmer.raycastTarget = true; // nothing behind the question takes presses
    auto& quit = panel.gameObject().addComponent<QuitConfirm>();
    ui::Image& body =
        glassPanel(scene, "Body", panel.transform(), {{0.5f, 0.5f}, {0, 0}, {900, 480}}, look::magenta);
    body.color = look::glassDeep;
    text(scene, "Title", body.transform(), {{0.5f, 1}, {0, -30}, {700, 90}}, "QUIT", 60, true, look::white);
    quit.message.reset(&text(scene, "quitMessage", body.transform(), {{0.5f, 1}, {0, -150}, {860, 120}},
                             QuitConfirm::kAsk, 38, false, look::soft));
    Ref<QuitConfirm> q(&quit);
    ButtonLook leave{"buttonPrimary", look::white, "close", "QUIT", 44, look::white, false};
    button(scene, "buttonQuitConfirm", body.transform(), {{0.5f, 0}, {-200, 50}, {340, 120}}, leave, [q] {
        if (q) q->OnClickConfirm();
    });
    ButtonLook stay{"button", look::glass, "play", "STAY", 44, look::white, true};
    button(scene, "buttonQuitStay", body.transform(), {{0.5f, 0}, {200, 50}, {340, 120}}, stay, [q] {
        if (q) q->OnClickStay();
    });
    panel.gameObject().setActive(false);
    return quit;
}

} // namespace

void buildMenuExtras(Scene& scene, Transform& root, Transform& menuPanel, MenuAudio& audio) {
    // The flash behind the menu's buttons, over the garage.
    ui::RectTransform& flash = fullScreen(scene, "BassDrop", menuPanel);
    flash.transform().setSiblingIndex(0);
    auto& image = flash.gameObject().addComponent<ui::Image>();
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    audio.BassDrop.reset(&image);

    // Phones leave through their own home button.
    QuitConfirm& quit = build_quit_pop_up(scene, root);
    Ref<QuitConfirm> q(&quit);
    ButtonLook look{"button", look::glass, "", "QUIT", 34, look::soft, true};
    ui::Button& b = button(scene, "buttonQuit", menuPanel, {{0, 0}, {64, 118}, {280, 96}}, look, [q] {
        if (q) q->OnClickQuit();
    });
    if (!Application::isEditor()) b.gameObject().setActive(false);

    // U: a PNG of the frame into the data folder's screenshots/.
    scene.createObject("Screenshots").addComponent<CaptureScreenShotScript>();
}

} // namespace hl::menu
