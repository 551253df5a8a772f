/*
 * Lets an automation script press and drag UI objects by name and lets a dump list the buttons
 * that can be pressed. Each command pairs a check, which looks only at the argument text, with an
 * action that needs the live UI. Both return an empty string for success or the reason for
 * failure. An action finds the UI system, then the scene, then the target, stops at the first one
 * lacking, and otherwise hands the object to the scripted pointer.
 */
#include "engine/ui/UiScriptCommands.h"

#include "engine/core/Dump.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/InputScriptCommands.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace hl::ui {
namespace {

using Args = std::vector<std::string>;

// The active scene wins over the one the UI remembers. Both can be null, so callers test the
// result.
Scene* sceneOf(UiSystem& ui) { return Scene::active() ? Scene::active() : ui.lastScene(); }

// The active UI object named by NAME or a slash path, or the reason there is none.
GameObject* findTarget(UiSystem& ui, const std::string& path, std::string& error) {
    Scene* scene = sceneOf(ui);
    if (!scene) {
        error = "no scene";
        return nullptr;
    }
    GameObject* go = scene->find(path);
    if (!go) {
        error = "no active object named '" + path + "'";
        return nullptr;
    }
    // A name can also match an object outside the UI, which has no rect to aim a pointer at.
    if (!go->getComponent<RectTransform>()) {
        error = "'" + path + "' is not a UI object";
        return nullptr;
    }
    return go;
}

} // namespace

void registerUiScriptCommands(UiSystem& ui) {
    // This getter never yields null, so "no ui yet" cannot arise through this overload.
    registerUiScriptCommands([&ui] { return &ui; });
}

void registerUiScriptCommands(std::function<UiSystem*()> uiOf) {
    registerInputScriptCommands();

    // The lambdas hold their own copies of uiOf because they run after this function has returned.
    ScriptCommands::add("click", {"click NAME",
                                  [](const Args& a) -> std::string {
                                      return a.size() == 1 ? std::string() : "expects 1 argument";
                                  },
                                  [uiOf](const Args& a) -> std::string {
                                      UiSystem* ui = uiOf();
                                      if (!ui) return "no ui yet";
                                      std::string error;
                                      GameObject* go = findTarget(*ui, a[0], error);
                                      if (!go) return error;
                                      ui->scriptedPointer().click(*go);
                                      return {};
                                  }});

    ScriptCommands::add("drag", {"drag NAME DX DY SECONDS",
                                 [](const Args& a) -> std::string {
                                     if (a.size() != 4) return "expects 4 arguments";
                                     // Starts at 1 because a[0] is the name. DX and DY may be
                                     // negative, SECONDS may be zero: "-200 0 0.5" passes, "200 0
                                     // -1" does not.
                                     for (size_t i = 1; i < 4; i++) {
                                         float v;
                                         if (!parseFloatArg(a[i], v)) return "'" + a[i] + "' is not a number";
                                         if (i == 3 && v < 0) return "SECONDS must not be negative";
                                     }
                                     return {};
                                 },
                                 [uiOf](const Args& a) -> std::string {
                                     UiSystem* ui = uiOf();
                                     if (!ui) return "no ui yet";
                                     std::string error;
                                     GameObject* go = findTarget(*ui, a[0], error);
                                     if (!go) return error;
                                     float dx = 0, dy = 0, s = 0;
                                     // The parse results are ignored here, so this relies on the
                                     // check having accepted the same arguments.
                                     parseFloatArg(a[1], dx);
                                     parseFloatArg(a[2], dy);
                                     parseFloatArg(a[3], s);
                                     ui->scriptedPointer().drag(*go, {dx, dy}, s);
                                     return {};
                                 }});

    DumpRegistry::add("ui", [uiOf](Json& section) {
        UiSystem* ui = uiOf();
        std::vector<std::string> names;
        // With no UI the section gets no "clickable" key; with a UI but no scene it gets an empty
        // list.
        if (!ui) return;
        if (Scene* scene = sceneOf(*ui)) ui->clickableButtons(*scene, names);
        section["clickable"] = names;
    });
}

} // namespace hl::ui
