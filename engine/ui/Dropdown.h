#pragma once
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace hl::ui {

class Text;

// A caption showing the chosen option; a click opens the list of options over the whole canvas
// ("Dropdown List" with buttons "Item 0", "Item 1", ..., over a "Blocker" that closes it).
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    std::function<void(int)> onValueChanged;
    // Look of the list.
    float itemHeight = 0; // 0: the dropdown's own height
    float fontSize = 32;
    glm::vec4 listColor{0.07f, 0.047f, 0.14f, 0.95f};
    glm::vec4 itemColor{1, 1, 1, 0.08f};
    glm::vec4 selectedColor{0, 0.9f, 1, 0.35f};
    glm::vec4 textColor{1, 1, 1, 1};

    int value() const { return value_; }
    void setValue(int v, bool notify = true);
    bool isExpanded() const { return bool(list_); }
    void show();
    void hide();

    void onPointerClick(PointerEvent& e) override;
    void lateUpdate() override { refreshCaption(); }
    void onDisable() override;
    void onDestroy() override { hide(); }

private:
    void refreshCaption();
    int value_ = 0;
    Ref<GameObject> list_, blocker_;
};

} // namespace hl::ui
