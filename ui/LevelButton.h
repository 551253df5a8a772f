#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

class InGameData;
class LevelList;
class LevelManager;
class RunFlow;
namespace ui {
class Image;
}

// One entry of the level list: shows whether its level is locked, the next to play or completed,
// marks the level selected now, and starts that level's run when pressed.
class LevelButton : public Component {
public:
    // Authored.
    int level = 1; // 1-based
    Ref<ui::Image> flagImage, circleImage;
    std::vector<std::string> flagSprites;   // [0] locked, [1] completed
    std::vector<std::string> circleSprites; // [0] locked, [1] next to play, [2] completed
    std::vector<glm::vec4> circleColors;    // tints by the same index
    Ref<GameObject> rotateMe;               // the ring around the selected level
    // Handed over by game/: the levels and the save it reads, the list it scrolls, the run it starts.
    Ref<LevelManager> levelManager;
    Ref<InGameData> inGameData;
    Ref<LevelList> list;
    Ref<RunFlow> runFlow;

    // Each time the list is shown: the state from the save; the next level to play is selected
    // and scrolled to.
    void onEnable() override;
    // The ring shows on the selected level only.
    void update() override;
    // An unlocked level is selected and its run starts as play does; false for a locked one.
    bool OnClick();

    enum class Look { Locked = 0, Next = 1, Completed = 2 };
    Look look() const;

private:
    void showLook(Look l);
};

} // namespace hl
