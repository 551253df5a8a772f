#include "services/AdsManager.h"

#include "engine/platform/Application.h"

namespace hl {

namespace {
AdsManager* instance = nullptr;
}

AdsManager* AdsManager::Instance() { return instance; }

void AdsManager::start() { instance = this; }

void AdsManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool AdsManager::IsAdReady(AdType) const {
    // In the editor every ad is ready; on devices there is no ad service to ask yet.
    return Application::isEditor();
}

} // namespace hl
