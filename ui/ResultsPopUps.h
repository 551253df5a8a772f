#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/RunResult.h"

#include <string>

namespace hl {

class UIManager;
namespace ui {
class Text;
}

// The end of a run: the revive offer when the bike goes down, then the results pop-up with the
// reason the run ended. The run is counted and saved as the results open.
class ResultsPopUps : public Component {
public:
    Ref<ui::Text> title, reviveMePopUpTitle;

    void awake() override;

    void OnGameOver(const RunResult& run);
    void showReviveMePopUp(const std::string& gameOverReason);
    void OnClickReviveMe();
    void SkipReviveMe();

private:
    Ref<UIManager> screens_;
};

} // namespace hl
