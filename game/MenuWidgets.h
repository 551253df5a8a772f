#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace hl::menu {

// The look of the menus (the art sheet's palette).
namespace look {
inline const glm::vec4 glass = ui::hex(0x120C24, 0.85f);
inline const glm::vec4 glassDeep = ui::hex(0x0B0630, 0.92f);
inline const glm::vec4 cyan = ui::hex(0x00E5FF);
inline const glm::vec4 magenta = ui::hex(0xFF2E88);
inline const glm::vec4 orange = ui::hex(0xFF8A1F);
inline const glm::vec4 white{1, 1, 1, 1};
inline const glm::vec4 soft{0.80f, 0.78f, 0.92f, 1};
inline const glm::vec4 grey{0.55f, 0.53f, 0.62f, 1};
inline const glm::vec4 clear{0, 0, 0, 0};
} // namespace look

// Where a rect sits in its parent: anchor point (0..1 on each axis, also the pivot), offset from
// it and size, in 1920x1080 canvas units.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pos{0, 0};
    glm::vec2 size{100, 100};
};

ui::RectTransform& rect(Scene& scene, const std::string& name, Transform& parent, const Place& p);
ui::RectTransform& fullScreen(Scene& scene, const std::string& name, Transform& parent);
ui::Image& image(Scene& scene, const std::string& name, Transform& parent, const Place& p,
                 const std::string& sprite, glm::vec4 color, bool sliced = false);
ui::Text& text(Scene& scene, const std::string& name, Transform& parent, const Place& p, const std::string& s,
               float size, bool bold, glm::vec4 color, ui::TextAnchor align = ui::TextAnchor::MiddleCenter);
// A glass panel with a thin edge in `edge`.
ui::Image& glassPanel(Scene& scene, const std::string& name, Transform& parent, const Place& p,
                      glm::vec4 edge);

// A button named `name` with a sliced background sprite, an optional icon on the left and a label.
struct ButtonLook {
    std::string sprite = "buttonPrimary";
    glm::vec4 color = look::white;
    std::string icon;
    std::string label;
    float fontSize = 44;
    glm::vec4 labelColor = look::white;
    bool outline = false; // secondary: outlined in cyan
};
ui::Button& button(Scene& scene, const std::string& name, Transform& parent, const Place& p,
                   const ButtonLook& lk, std::function<void()> onClick);

// A button's handler on the screen component that handles it. A component gone by the press is
// logged and the press does nothing.
template <class T> std::function<void()> call(T& screen, void (T::*handler)()) {
    return [ref = Ref<T>(screen), handler] {
        if (T* s = ref.get())
            (s->*handler)();
        else
            Log::error("menu: the screen of a pressed button is gone");
    };
}
template <class T> std::function<void()> call(T& screen, void (T::*handler)(int), int argument) {
    return [ref = Ref<T>(screen), handler, argument] {
        if (T* s = ref.get())
            (s->*handler)(argument);
        else
            Log::error("menu: the screen of a pressed button is gone");
    };
}

} // namespace hl::menu
