// The screen manager's level operations, handed to the HUD's level component and the level list.
#include "ui/LevelHud.h"
#include "ui/LevelList.h"
#include "ui/UIManager.h"

namespace hl {

void UIManager::setLevelNoFeedback(int level) {
    if (LevelHud* hud = LevelHud::Instance()) hud->setLevelNoFeedback(level);
}

void UIManager::setCurrentInstruction(const std::string& instruction) {
    if (LevelHud* hud = LevelHud::Instance()) hud->setCurrentInstruction(instruction);
}

void UIManager::setLevelFeedback() {
    if (LevelHud* hud = LevelHud::Instance()) hud->setLevelFeedback();
}

void UIManager::SnapTo(int level) {
    if (LevelList* list = LevelList::Instance()) list->SnapTo(level);
}

} // namespace hl
