// The ad gateway's service on phones (our local ad service with its full-screen video panel), the
// `--ads FILE` configuration and the script commands `ad` and `date`.
#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/GameAssembly.h"
#include "game/MenuWidgets.h"
#include "services/AdsManager.h"
#include "services/CalendarDate.h"
#include "services/LocalAdService.h"
#include "ui/AdPanel.h"
#include "ui/DailyRewards.h"
#include "ui/MainMenu.h"
#include "ui/ResultsPopUps.h"
#include "ui/UIManager.h"

#include <memory>

namespace hl {

namespace {

using namespace menu;

// The service outlives every scene that talks to it.
LocalAdService& local_service() {
    // Built at the first call and kept until the program ends, so its address never changes: the
    // ad manager can hold a pointer to it, and the callbacks below fetch it here instead of
    // capturing it.
    static LocalAdService service;
    return service;
}

// The house ad: night sky, a road with streaming lane stripes, one of our bikes by name, a
// countdown ring, a progress bar and the close button that skips.
AdPanel& build_panel(Scene& scene) {
    // The AdPanel component sits on the holder and the visible parts under its child, ad.panel.
    // Hiding the child therefore leaves the component active, so it can still be found and told to
    // show a video. The parts are created from back to front, the sky first and the close button
    // last.
    ui::Canvas& canvas = ui::createCanvas(scene, "AdCanvas");
    canvas.scaleMode = ui::Canvas::ScaleMode::Expand; // never narrower or shorter than the layout
    canvas.sortOrder = 20;
    GameObject& holder = fullScreen(scene, "AdPanelHolder", canvas.transform()).gameObject();
    auto& ad = holder.addComponent<AdPanel>();
    ui::RectTransform& panel = fullScreen(scene, "AdPanel", holder.transform());
    ad.panel.reset(&panel.gameObject());
    ui::Image& sky = image(scene, "AdSky", panel.transform(), {}, "", ui::hex(0x0B0630));
    sky.rectTransform()->stretchToParent();
    sky.raycastTarget = true; // the video takes every press but its close button
    image(scene, "AdHorizon", panel.transform(), {{0.5f, 0}, {0, 0}, {2800, 640}}, "", ui::hex(0x3A1258, 0.85f));
    image(scene, "AdGlow", panel.transform(), {{0.5f, 0}, {0, 610}, {2800, 40}}, "", ui::hex(0xFF2E88, 0.35f));
    // The road and its lanes.
    image(scene, "AdRoad", panel.transform(), {{0.5f, 0}, {0, 0}, {760, 620}}, "", ui::hex(0x14121C));
    for (float x : {-380.0f, 380.0f})
        image(scene, "AdRail", panel.transform(), {{0.5f, 0}, {x, 0}, {14, 620}}, "", look::magenta);
    for (int lane = 0; lane < 2; ++lane)
        for (int k = 0; k < 4; ++k) {
            // Columns at -127 and 127 cut the 760 wide road into three lanes of about 253. In each
            // column k = 0 to 3 gives heights -240, -80, 80 and 240.
            ui::Image& stripe = image(scene, "AdStripe", panel.transform(),
                                      {{0.5f, 0.5f}, {lane == 0 ? -127.0f : 127.0f, -240.0f + float(k) * 160}, {12, 90}},
                                      "", look::cyan);
            ad.stripes.emplace_back(stripe.rectTransform());
        }
    // Four stripes at 160 apart make 640. A stripe carried round by exactly this span lands in
    // step with the others; if the count or the spacing changes above, this number has to follow.
    ad.stripeSpan = 640;
    // The bike: a glowing pad under a cyan body.
    image(scene, "AdBikeGlow", panel.transform(), {{0.5f, 0}, {0, 90}, {420, 90}}, "circle", ui::hex(0x00E5FF, 0.35f));
    image(scene, "AdBikeBody", panel.transform(), {{0.5f, 0}, {0, 140}, {300, 110}}, "pill", look::cyan);
    image(scene, "AdBikeCanopy", panel.transform(), {{0.5f, 0}, {0, 220}, {150, 70}}, "pill", ui::hex(0x120C24));
    // The message.
    ui::Image& badge = image(scene, "AdBadge", panel.transform(), {{0, 1}, {64, -56}, {120, 64}}, "pill", look::orange);
    text(scene, "AdBadgeText", badge.transform(), {}, "AD", 36, true, look::white).rectTransform()->stretchToParent();
    ui::Text& headline = text(scene, "adHeadline", panel.transform(), {{0.5f, 1}, {0, -150}, {1400, 70}}, "", 44, true,
                              look::soft);
    ad.headline.reset(&headline);
    ui::Text& name = text(scene, "adBikeName", panel.transform(), {{0.5f, 1}, {0, -240}, {1500, 150}}, "", 130, true,
                          look::cyan);
    name.effect = ui::Text::Effect::Outline;
    name.effectColor = look::magenta;
    name.effectDistance = {4, -4};
    name.wrap = false;
    name.bestFit = true;
    name.maxSize = 130;
    ad.bikeName.reset(&name);
    text(scene, "adTagline", panel.transform(), {{0.5f, 1}, {0, -400}, {1400, 60}},
         "A NEW RIDE IS WAITING IN THE GARAGE", 40, true, look::white);
    // The countdown and the progress.
    ui::Image& ring = image(scene, "AdCountdownRing", panel.transform(), {{1, 0}, {-64, 64}, {150, 150}}, "ring",
                            look::cyan);
    ui::Text& count = text(scene, "adCountdown", ring.transform(), {}, "0", 70, true, look::white);
    count.rectTransform()->stretchToParent();
    ad.countdown.reset(&count);
    ui::Image& track = image(scene, "AdProgressTrack", panel.transform(), {{0.5f, 0}, {0, 40}, {1300, 16}}, "",
                             ui::hex(0xFFFFFF, 0.2f));
    ui::Image& fill = image(scene, "AdProgress", track.transform(), {}, "", look::magenta);
    fill.rectTransform()->stretchToParent();
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    ad.progress.reset(&fill);
    ButtonLook close{"button", look::glass, "close", "", 40, look::white, true};
    button(scene, "buttonCloseAd", panel.transform(), {{1, 1}, {-64, -56}, {120, 120}}, close, [] {
        // The panel is looked up at the press instead of captured, so the button holds no
        // reference into a scene; with no active scene or no panel the press does nothing.
        Scene* s = Scene::active();
        if (AdPanel* p = s ? s->findObjectOfType<AdPanel>() : nullptr) p->OnClickCloseAd();
    });
    panel.gameObject().setActive(false);
    return ad;
}

// An empty string means the name is accepted; otherwise the text is the complaint for the script's
// writer, with the known names listed. The ad command's check returns it unchanged.
std::string check_placement(const std::string& name) {
    return isKnownPlacement(name) ? std::string()
                                  : "'" + name + "' is not a placement (one of " + knownPlacementList() + ")";
}

// `ad ready|unready PLACEMENT` and `ad result PLACEMENT Finished|Skipped|Failed`.
void add_ad_command() {
    // The entry holds the usage line, a check and the action. The check answers with an empty
    // string or with the reason for refusing; the action reads its arguments without testing them
    // again, so whatever it indexes must have been established by the check.
    ScriptCommands::add(
        "ad", {"ad ready|unready PLACEMENT | ad result PLACEMENT Finished|Skipped|Failed",
               [](const std::vector<std::string>& a) {
                   if (a.size() == 2 && (a[0] == "ready" || a[0] == "unready")) return check_placement(a[1]);
                   ShowResult r;
                   if (a.size() == 3 && a[0] == "result") {
                       if (std::string why = check_placement(a[1]); !why.empty()) return why;
                       return parseShowResult(a[2], r) ? std::string()
                                                       : "'" + a[2] + "' is not Finished, Skipped or Failed";
                   }
                   // Spelled as std::string because the lambda's return type is deduced and each
                   // return in it must have the same type.
                   return std::string("wants ready|unready PLACEMENT or result PLACEMENT RESULT");
               },
               [](const std::vector<std::string>& a) {
                   if (a[0] == "result") {
                       ShowResult r = ShowResult::Finished;
                       parseShowResult(a[2], r);
                       local_service().setResult(a[1], r);
                   } else {
                       local_service().setReady(a[1], a[0] == "ready");
                   }
                   return std::string();
               }});
}

// `date YYYY-MM-DD`: the local calendar day from now on; the rewards refresh for it.
void add_date_command() {
    ScriptCommands::add("date", {"date YYYY-MM-DD",
                                 [](const std::vector<std::string>& a) {
                                     LocalDateTime d;
                                     return a.size() == 1 && parseCalendarDate(a[0], d)
                                                ? std::string()
                                                : std::string("wants one calendar date as YYYY-MM-DD");
                                 },
                                 [](const std::vector<std::string>& a) {
                                     LocalDateTime d{};
                                     parseCalendarDate(a[0], d);
                                     // The clock changes before the rewards are fetched, so the
                                     // fetch runs under the new day. Without an active scene or a
                                     // UIManager the clock is still changed, and just the refresh
                                     // is left out.
                                     Application::setClockOverride(&d);
                                     if (Scene* scene = Scene::active())
                                         if (UIManager* ui = scene->findObjectOfType<UIManager>(true))
                                             if (auto* daily = ui->getComponent<DailyRewards>()) daily->fetchDailyRewards();
                                     return std::string();
                                 }});
}

// What the results and the offers show or enable, under the dump's ui.visible.
void add_offers_dump() {
    // Looks everything up afresh when the section is written. A missing manager or menu leaves its
    // key out, so an absent key differs from a false one.
    DumpRegistry::extend("ui", "offersVisible", [](Json& section) {
        UIManager* ui = UIManager::MaybeInstance();
        if (!ui) return;
        Json& visible = section["visible"];
        if (ResultsPopUps* results = ui->getComponent<ResultsPopUps>()) {
            Json buttons = Json::array();
            // A button counts only when its parents are active too; an empty slot is written as
            // false, which keeps the positions in the array equal to those in gameoverButtons.
            for (auto& b : results->gameoverButtons) buttons.push_back(b && b->gameObject().activeInHierarchy());
            visible["gameoverButtons"] = buttons;
        }
        // The list may be shorter than the enum or have empty slots, so the index and the
        // reference are tested before use, and both cases read as not shown. Unlike the buttons, a
        // screen is judged by its own switch, not its parents'.
        const auto shown = [&](GameScreen s) {
            return int(ui->screens.size()) > int(s) && ui->screens[size_t(s)] &&
                   ui->screens[size_t(s)]->gameObject().activeSelf();
        };
        visible["DoubleDiamonds"] = shown(GameScreen::DoubleDiamonds);
        visible["Rewards"] = shown(GameScreen::Rewards);
        if (MainMenu* menu = ui->getComponent<MainMenu>())
            visible["rewardNotificationDot"] = menu->rewardNotificationDot && menu->rewardNotificationDot->activeSelf();
        if (DailyRewards* daily = ui->getComponent<DailyRewards>()) {
            Json enabled = Json::array();
            for (auto& package : daily->dailyRewardPackages) {
                // One value per package: each entry with a Button overwrites it, so the last such
                // button decides, and a package without buttons is false.
                bool on = false;
                for (auto& e : package)
                    if (auto* b = e ? e->getComponent<ui::Button>() : nullptr) on = b->interactable;
                enabled.push_back(on);
            }
            visible["dailyRewardPackages"] = enabled;
        }
        Scene* scene = Scene::active();
        if (AdPanel* panel = scene ? scene->findObjectOfType<AdPanel>() : nullptr)
            visible["AdPanel"] = panel->playing();
    });
}

} // namespace

// Joins the service and the panel in both directions: the presenter passes a video to the panel,
// and the panel's onEnded reports back through videoEnded. Must run before configureAds, because
// the reset below would discard a configuration made earlier.
void buildAds(Scene& scene) {
    AdPanel& panel = build_panel(scene);
    LocalAdService& service = local_service();
    service = LocalAdService(); // nothing ready until --ads or the script says so
    // Set after the reset, which would clear it. The panel goes with its scene while the service
    // stays, so the reference is tested at every call; with the panel gone the video is reported
    // as unfinished at once, and the request does not stay open.
    service.presenter = [ref = Ref<AdPanel>(&panel)](const std::string& placement, float duration) {
        if (ref) ref->show(placement, duration);
        else local_service().videoEnded(placement, false);
    };
    panel.onEnded = [](const std::string& placement, bool finished) {
        local_service().videoEnded(placement, finished);
    };
    if (AdsManager* ads = scene.findObjectOfType<AdsManager>(true))
        ads->setService(&service);
    else
        Log::error("ads: no ad manager in the scene; no ad is ever ready");
    add_offers_dump();
}

void addAdCommands() {
    add_ad_command();
    add_date_command();
}

// Reads into a local config first, so a file that fails to read leaves the service as it was, with
// the reason in error.
bool configureAds(const std::string& file, std::string& error) {
    LocalAdConfig config;
    if (!readLocalAdConfig(file, config, error)) return false;
    local_service().configure(config);
    return true;
}

} // namespace hl
