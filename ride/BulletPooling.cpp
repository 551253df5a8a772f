#include "ride/BulletPooling.h"

#include "progression/InGameData.h"

namespace hl {

namespace {
int selected_bike() { return InGameData::Instance() ? InGameData::Instance()->selectedBike() : 0; }
} // namespace

void BulletPooling::GameplayStarted() { previouslySpawnedPool = selected_bike(); }
void BulletImpactPooling::GameplayStarted() { previouslySpawnedPool = selected_bike(); }

} // namespace hl
